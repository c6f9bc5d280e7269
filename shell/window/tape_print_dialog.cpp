// TapePrintDialog: a QPrintDialog shown without modality, printing through PrintTape when accepted.
#include "shell/window/tape_print_dialog.h"

#include "tape/print_tape.h"
#include "tape/qt_printer_port.h"

#include <QPrintDialog>
#include <QPrinter>

namespace sumwright {

// The dialog keeps a pointer to the printer it sets up, so the two live and die together.
struct TapePrintDialog::Session {
    QPrinter printer { QPrinter::HighResolution };
    QPrintDialog dialog { &printer };
};

TapePrintDialog::TapePrintDialog(const Tape& tape, const TextPort& display, BeepPort& beep)
    : tape_(tape)
    , display_(display)
    , beep_(beep)
{
}

TapePrintDialog::~TapePrintDialog() = default;

bool TapePrintDialog::isOpen() const
{
    return session_ != nullptr && session_->dialog.isVisible();
}

void TapePrintDialog::Open()
{
    if (isOpen()) {
        beep_.Beep();
        return;
    }
    // The previous dialog, if any, is closed and out of its signals, so it can go now.
    session_ = std::make_unique<Session>();
    QPrintDialog& dialog = session_->dialog;
    QObject::connect(&dialog, &QDialog::accepted, &dialog, [this] { Print(); });
    dialog.setWindowModality(Qt::NonModal);
    dialog.show();
}

// A document that cannot be started prints nothing; the dialog has already refused output files
// that cannot be written, so there is nothing to say.
void TapePrintDialog::Print()
{
    QtPrinterPort port(session_->printer);
    PrintTape(tape_, display_.Text(), port, marks_ != nullptr ? *marks_ : LineMarks());
}

} // namespace sumwright
