// What PRINT puts on paper, in order: shared by the printer and the tape's text.
#pragma once

#include "tape/tape.h"

#include <string_view>

namespace sumwright {

// Empty lines before the display's text, below the tape.
inline constexpr int kDisplayGap = 1;

// Calls print(text, gap) for every committed line with gap 0, then for the display's text with
// kDisplayGap empty lines before it. The in-progress line is not part of the tape and is left out.
template <typename Print> void ForEachPrintedLine(const Tape& tape, std::string_view displayText, Print&& print)
{
    for (int i = 0; i < tape.lineCount(); ++i)
        print(tape.line(i), 0);
    print(displayText, kDisplayGap);
}

} // namespace sumwright
