// PdfPrinter: printing the tape into a PDF file, with no display and no print dialog.
#pragma once

#include "tape/line_marks.h"
#include "tape/tape.h"

#include <QtGlobal>

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QGuiApplication;
class QPrinter;

namespace sumwright {

// Prints exactly as `settings` would print (its page layout, resolution and PDF version) into the
// PDF file `file`, written as FileWriter writes every file: an old file is replaced only once the
// whole document is written and flushed, and a device or FIFO is written in place. Returns nullopt
// once the file is in place, else the reason it is not. A line's note follows its text.
std::optional<std::string> PrintPdf(const Tape& tape, std::string_view displayText, const QPrinter& settings,
    const std::filesystem::path& file, const LineMarks& marks = LineMarks());

// Fonts need a GUI application object; when the program has none (the terminal mode), the first
// Print makes one on the offscreen platform, which needs no display, and keeps it until the
// printer is destroyed.
class PdfPrinter {
public:
    PdfPrinter();
    ~PdfPrinter();
    PdfPrinter(const PdfPrinter&) = delete;
    PdfPrinter& operator=(const PdfPrinter&) = delete;

    // Prints as the print dialog's default printer would, into the PDF file `path`. Returns false,
    // after saying why on `err`, when the file cannot be written whole.
    bool Print(const Tape& tape, std::string_view displayText, const std::string& path, std::ostream& err,
        const LineMarks& marks = LineMarks());

private:
    void EnsureApplication();

    // QGuiApplication keeps references to its arguments for its whole life.
    char programName_[10] = "sumwright";
    char platformOption_[10] = "-platform";
    char platformName_[10] = "offscreen";
    char* argv_[4] = { programName_, platformOption_, platformName_, nullptr };
    int argc_ = 3;
    // Qt's messages while the application lives here go through a handler of this printer's.
    QtMessageHandler previousHandler_ = nullptr;
    std::unique_ptr<QGuiApplication> application_;
};

} // namespace sumwright
