// A tape line split into the tape window's number and operator columns, and numbers with thousands separators.
#pragma once

#include "tape/tape.h"

#include <string>
#include <string_view>

namespace sumwright {

struct LineColumns {
    std::string_view number; // the number without its aligning blanks, or a header's whole text
    std::string_view op; // "+", "=", "c", ...; empty for a first entry, a header and the line being typed
};

// A committed line of `kind` ("%16s %c", or a header's text).
LineColumns SplitLine(std::string_view line, LineKind kind);
// The in-progress line ("%16s  " of the entry being typed, or " ").
LineColumns SplitInProgress(std::string_view line);

// `number` with a comma before every third digit left of the point: "-1234567.5" is
// "-1,234,567.5". Text that is not a plain number (a header) comes back as it was.
std::string WithThousandsSeparators(std::string_view number);

} // namespace sumwright
