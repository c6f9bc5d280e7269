// PdfPrinter: a QPrinter in PDF form, written by the same PrintTape as the printers of the dialog.
#include "tape/pdf_printer.h"

#include "tape/print_tape.h"
#include "tape/qt_printer_port.h"

#include <QFile>
#include <QGuiApplication>
#include <QPrinter>

#include <ostream>

namespace sumwright {

PdfPrinter::PdfPrinter() = default;
PdfPrinter::~PdfPrinter() = default;

void PdfPrinter::EnsureApplication()
{
    if (QCoreApplication::instance() == nullptr)
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

bool PdfPrinter::Print(
    const Tape& tape, std::string_view displayText, const std::string& path, std::ostream& err, const LineMarks& marks)
{
    if (path.empty()) {
        err << "cannot write: no file name given\n";
        return false;
    }
    const QString fileName = QFile::decodeName(path.c_str());
    // Opening the file first gives the reason for a failure; the PDF engine only reports that it failed.
    QFile probe(fileName);
    if (!probe.open(QIODevice::Append)) {
        err << "cannot write " << path << ": " << probe.errorString().toStdString() << '\n';
        return false;
    }
    probe.close();

    EnsureApplication();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    QtPrinterPort port(printer);
    if (!PrintTape(tape, displayText, port, marks)) {
        err << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

} // namespace sumwright
