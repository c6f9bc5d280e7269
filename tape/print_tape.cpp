// PrintTape: laying the tape's lines and the display's text out over as many pages as they need.
#include "tape/print_tape.h"

#include "tape/printed_lines.h"

namespace sumwright {

namespace {

// Where the next line goes: down the page, and onto a fresh page when a line would not fit.
class PageCursor {
public:
    explicit PageCursor(PrinterPort& printer)
        : printer_(printer)
        , lineHeight_(printer.LineHeight())
        , pageHeight_(printer.PageHeight())
    {
    }

    // Prints `text` after `gap` empty lines. A page break takes the place of the gap, so every page
    // begins with text at its top; a page that has nothing on it yet is never left blank.
    void Print(std::string_view text, int gap)
    {
        int y = next_ + gap * lineHeight_;
        if (y + lineHeight_ > pageHeight_) {
            if (pageUsed_)
                printer_.NewPage();
            y = 0;
        }
        printer_.DrawText(kPrintMargin, y, text);
        pageUsed_ = true;
        next_ = y + lineHeight_;
    }

private:
    PrinterPort& printer_;
    const int lineHeight_;
    const int pageHeight_;
    int next_ = 0;
    bool pageUsed_ = false;
};

} // namespace

bool PrintTape(const Tape& tape, std::string_view displayText, PrinterPort& printer, const LineMarks& marks)
{
    if (!printer.StartDocument()) {
        printer.Release();
        return false;
    }
    PageCursor cursor(printer);
    ForEachPrintedLine(
        tape, displayText, marks, [&cursor](std::string_view text, int gap) { cursor.Print(text, gap); });
    const bool written = printer.EndDocument();
    printer.Release();
    return written;
}

} // namespace sumwright
