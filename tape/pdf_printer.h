// PdfPrinter: printing the tape into a PDF file, with no display and no print dialog.
#pragma once

#include "tape/line_marks.h"
#include "tape/tape.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class QGuiApplication;

namespace sumwright {

// Fonts need a GUI application object; when the program has none (the terminal mode), the first
// Print makes one on the offscreen platform, which needs no display, and keeps it until the
// printer is destroyed.
class PdfPrinter {
public:
    PdfPrinter();
    ~PdfPrinter();
    PdfPrinter(const PdfPrinter&) = delete;
    PdfPrinter& operator=(const PdfPrinter&) = delete;

    // Prints exactly as the print dialog's printing does, into the PDF file `path`. Returns false,
    // after saying why on `err`, when the file cannot be written.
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
    std::unique_ptr<QGuiApplication> application_;
};

} // namespace sumwright
