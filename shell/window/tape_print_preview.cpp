// The print preview: QPrintPreviewDialog over PrintTape.
#include "shell/window/tape_print_preview.h"

#include "tape/print_tape.h"
#include "tape/qt_printer_port.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace sumwright {

QPrintPreviewDialog* ShowPrintPreview(
    QWidget* owner, const Tape& tape, const LineMarks& marks, std::function<std::string()> display)
{
    auto* dialog = new QPrintPreviewDialog(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Print Preview - Sumwright"));
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [&tape, &marks, display](QPrinter* printer) {
        QtPrinterPort port(*printer);
        PrintTape(tape, display(), port, marks);
    });
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    return dialog;
}

} // namespace sumwright
