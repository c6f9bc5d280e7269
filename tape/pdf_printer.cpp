// PdfPrinter: the tape drawn by PrintTape on a QPdfWriter whose bytes go through a FileWriter.
#include "tape/pdf_printer.h"

#include "io/escaped_text.h"
#include "io/file_writer.h"
#include "tape/print_tape.h"
#include "tape/qt_printer_port.h"

#include <QGuiApplication>
#include <QIODevice>
#include <QPdfWriter>
#include <QPrinter>

#include <cstdio>
#include <ostream>

namespace sumwright {

namespace {

// The PDF engine drops the result of every write, and QPainter::end() reports success whatever
// happened; the writer under this device keeps the first error, so the caller can ask it.
class FileWriterDevice final : public QIODevice {
public:
    explicit FileWriterDevice(FileWriter& file)
        : file_(file)
    {
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        return file_.Write(std::string_view(data, static_cast<std::size_t>(size))) ? size : -1;
    }

private:
    FileWriter& file_;
};

// Without XDG_RUNTIME_DIR, starting the application warns that it uses a folder of its own
// choosing; printing needs no runtime folder, and the notice would land in the terminal mode's
// output on every run. Every other message is shown as Qt shows it.
void TerminalMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

std::optional<std::string> PrintPdf(const Tape& tape, std::string_view displayText, const QPrinter& settings,
    const std::filesystem::path& file, const LineMarks& marks)
{
    FileWriter writer(file);
    if (!writer.Open())
        return writer.error();
    FileWriterDevice device(writer);
    device.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&device);
        pdf.setPageLayout(settings.pageLayout());
        pdf.setResolution(settings.resolution());
        pdf.setPdfVersion(settings.pdfVersion());
        pdf.setTitle(settings.docName());
        pdf.setCreator(settings.creator());
        QtPrinterPort port(pdf);
        if (!PrintTape(tape, displayText, port, marks) && writer.error().empty())
            return "the PDF document could not be made";
    }
    if (!writer.Commit())
        return writer.error();
    return std::nullopt;
}

PdfPrinter::PdfPrinter() = default;

PdfPrinter::~PdfPrinter()
{
    if (application_ == nullptr)
        return;
    application_.reset();
    qInstallMessageHandler(previousHandler_);
}

void PdfPrinter::EnsureApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    previousHandler_ = qInstallMessageHandler(TerminalMessages);
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

bool PdfPrinter::Print(
    const Tape& tape, std::string_view displayText, const std::string& path, std::ostream& err, const LineMarks& marks)
{
    if (path.empty()) {
        err << "cannot write: no file name given\n";
        return false;
    }
    EnsureApplication();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::optional<std::string> failure = PrintPdf(tape, displayText, printer, path, marks);
    if (failure)
        err << "cannot write " << EscapedText(path) << ": " << *failure << '\n';
    return !failure;
}

} // namespace sumwright
