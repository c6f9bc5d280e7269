// The note column's ports over a tape document: the current tape's, through its session, or a stored one's.
#pragma once

#include "history/tape_document.h"
#include "history/tape_session.h"
#include "shell/window/tape_notes.h"

#include <optional>
#include <string>

namespace sumwright {

// Notes of whichever tape is current; a change is the session's, an undo step like any other.
class SessionNotes final : public TapeNotes {
public:
    explicit SessionNotes(TapeSession& session)
        : session_(session)
    {
    }
    std::string Note(int line) const override;
    bool SetNote(int line, std::string_view text) override;
    // Why the last SetNote refused, or nullopt.
    const std::optional<std::string>& problem() const { return problem_; }

private:
    TapeSession& session_;
    std::optional<std::string> problem_;
};

// Notes of a stored tape shown read-only: they are read, never set.
class StoredNotes final : public TapeNotes {
public:
    explicit StoredNotes(const TapeDocument& document)
        : document_(document)
    {
    }
    std::string Note(int line) const override { return std::string(document_.NoteOfLine(line)); }
    bool SetNote(int, std::string_view) override { return false; }

private:
    const TapeDocument& document_;
};

} // namespace sumwright
