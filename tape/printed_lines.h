// What PRINT puts on paper, in order: shared by the printer and the tape's text.
#pragma once

#include "tape/line_marks.h"
#include "tape/tape.h"

#include <string>

#include <string_view>

namespace sumwright {

// Empty lines before the display's text, below the tape.
inline constexpr int kDisplayGap = 1;

// Blanks between a line's text and its audit mark or note.
inline constexpr std::string_view kNoteGap = "  ";

// Calls print(text, gap) for every committed line with gap 0, then for the display's text with
// kDisplayGap empty lines before it. A corrected line is printed with its audit mark after its
// text, and a line with a note with the note after that, each two blanks apart; a line without
// either exactly as it reads. The in-progress line is not part of the tape and is left out.
template <typename Print>
void ForEachPrintedLine(const Tape& tape, std::string_view displayText, const LineMarks& marks, Print&& print)
{
    std::string marked;
    for (int i = 0; i < tape.lineCount(); ++i) {
        const std::string_view note = marks.Note(i);
        const std::string was = marks.Was(i);
        if (note.empty() && was.empty()) {
            print(tape.line(i), 0);
            continue;
        }
        marked.assign(tape.line(i));
        for (const std::string_view mark : { std::string_view(was), note }) {
            if (mark.empty())
                continue;
            marked.append(kNoteGap);
            marked.append(mark);
        }
        print(std::string_view(marked), 0);
    }
    print(displayText, kDisplayGap);
}

} // namespace sumwright
