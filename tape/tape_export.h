// The tape taken out of the program: as the text PRINT prints, and as CSV.
#pragma once

#include "tape/line_marks.h"
#include "tape/tape.h"

#include <string>
#include <string_view>

namespace sumwright {

// Every committed line as shown, each with its audit mark and note after it when it has them, then an empty line
// and the display's text: exactly what PRINT prints, each line ended by "\n". The in-progress line
// is left out.
std::string TapeText(const Tape& tape, std::string_view displayText, const LineMarks& marks = LineMarks());

// The committed lines as CSV (RFC 4180): a first row "text,operator,note,was", then one row per line.
// text is the line's number without the blanks that align it on the tape, or a header's whole
// text; operator is the character shown after the number ("+", "=", "c", ...), empty for an
// entry that began a calculation (shown with a blank) and for a header; note is the line's note,
// empty when it has none; was is a corrected line's audit mark ("was 12.50 +"), empty for a line
// as typed. Rows end in CRLF.
std::string TapeCsv(const Tape& tape, const LineMarks& marks = LineMarks());

// Appends `field`, in double quotes with its quotes doubled when it holds a comma, a quote, CR or LF.
void AppendCsvField(std::string& out, std::string_view field);

} // namespace sumwright
