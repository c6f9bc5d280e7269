// SessionNotes: reading and setting the current tape's notes through its session.
#include "shell/window/document_notes.h"

namespace sumwright {

std::string SessionNotes::Note(int line) const
{
    return std::string(session_.document().NoteOfLine(line));
}

bool SessionNotes::SetNote(int line, std::string_view text)
{
    problem_ = session_.SetNote(line, std::string(text));
    return !problem_;
}

} // namespace sumwright
