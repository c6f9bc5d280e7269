// TapeNotes: the port through which the tape window reads and writes the notes of a tape's lines.
#pragma once

#include <string>
#include <string_view>

namespace sumwright {

// Lines are numbered from 1, as the tape window shows them. A tape without notes has none of
// these; the window then shows an empty note column that cannot be edited.
class TapeNotes {
public:
    virtual ~TapeNotes() = default;
    virtual std::string Note(int line) const = 0;
    // Returns false, and changes nothing, when the note cannot be set (a line out of range, a text
    // that is too long or holds control characters).
    virtual bool SetNote(int line, std::string_view text) = 0;
};

} // namespace sumwright
