// PrintTape: the tape's committed lines, then after one empty line the display's text, onto a printer.
#pragma once

#include "tape/line_marks.h"
#include "tape/printer_port.h"
#include "tape/tape.h"

#include <string_view>

namespace sumwright {

// Left margin of every printed line, in device units.
inline constexpr int kPrintMargin = 20;

// Line i goes at i line heights from the top of the printable area. Lines that would run past the
// bottom of a page continue at the top of a new page, and so does the display's line, so a tape of
// any length is printed whole. The in-progress line is not part of the tape and is never printed.
// Returns false when the document could not be started or written; the device is released either way.
// A line's note, if it has one, is printed after its text, two blanks apart.
bool PrintTape(
    const Tape& tape, std::string_view displayText, PrinterPort& printer, const LineMarks& marks = LineMarks());

} // namespace sumwright
