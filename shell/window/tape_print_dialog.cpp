// TapePrintDialog: a QPrintDialog shown without modality, printing through PrintTape when accepted.
#include "shell/window/tape_print_dialog.h"

#include "tape/pdf_printer.h"
#include "tape/print_tape.h"
#include "tape/qt_printer_port.h"

#include <QDir>
#include <QFile>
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

// A box still open has no owner to take it along.
TapePrintDialog::~TapePrintDialog()
{
    delete failure_;
}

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

// "Print to File" goes through PrintPdf, which replaces a file only once the whole document is in
// it; the printer's own PDF output would truncate the old file first and report success whatever
// its writes did.
void TapePrintDialog::Print()
{
    QPrinter& printer = session_->printer;
    const LineMarks none;
    const LineMarks& marks = marks_ != nullptr ? *marks_ : none;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString file = printer.outputFileName();
        const auto failure = PrintPdf(tape_, display_.Text(), printer, QFile::encodeName(file).toStdString(), marks);
        if (failure)
            ShowFailure(QDir::toNativeSeparators(file), QString::fromLocal8Bit(*failure));
        return;
    }
    QtPrinterPort port(printer);
    if (!PrintTape(tape_, display_.Text(), port, marks))
        ShowFailure(printer.printerName(), QStringLiteral("the printer did not take the document"));
}

// The box has no owner, as the dialog has none, and leaves the keypad usable.
void TapePrintDialog::ShowFailure(const QString& target, const QString& reason)
{
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Print Tape"),
        QStringLiteral("The tape could not be printed to %1: %2").arg(target, reason), QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    failure_ = box;
    box->show();
}

} // namespace sumwright
