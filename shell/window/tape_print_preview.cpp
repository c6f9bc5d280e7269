// The print preview: QPrintPreviewDialog over PrintTape.
#include "shell/window/tape_print_preview.h"

#include "tape/print_tape.h"
#include "tape/qt_printer_port.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace sumwright {

namespace {

// The preview's toolbar action that would print through the dialog's own printer.
QAction* PrintAction(QPrintPreviewDialog& dialog)
{
    // The action is found by its text, translated in the dialog's own context so that it also
    // matches in other languages.
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->text() == print)
            return action;
    }
    return nullptr;
}

} // namespace

// Returns while the preview is still open. `tape` and `marks` are held by reference and must
// outlive the dialog; the two functions are copied.
QPrintPreviewDialog* ShowPrintPreview(QWidget* owner, const Tape& tape, const LineMarks& marks,
    std::function<std::string()> display, std::function<void()> print)
{
    auto* dialog = new QPrintPreviewDialog(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Print Preview - Sumwright"));
    // The signal can come again, for instance after a page setup change; display() is called each
    // time, so the text is current.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [&tape, &marks, display](QPrinter* printer) {
        QtPrinterPort port(*printer);
        PrintTape(tape, display(), port, marks);
    });
    if (QAction* action = PrintAction(*dialog)) {
        // Drops the built-in handler, which would otherwise print as well.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, dialog, [dialog, print] {
            // Closes first, so the window-modal preview no longer blocks its owner when print()
            // runs. Deletion on close is deferred, so the captures are still valid.
            dialog->close();
            print();
        });
    }
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    return dialog;
}

} // namespace sumwright
