// The kinds of undo step the tape has: a note, a rename, a Clear (a correction has its own file).
#pragma once

#include "history/tape_session.h"
#include "history/undo_history.h"

#include <string>

namespace sumwright {

class NoteStep final : public UndoStep {
public:
    NoteStep(LineAnchor anchor, std::string before, std::string after);
    std::string_view Name() const override { return "Note"; }
    std::optional<std::string> Undo(TapeSession& session) override;
    std::optional<std::string> Redo(TapeSession& session) override;

private:
    LineAnchor anchor_;
    std::string before_;
    std::string after_;
};

class RenameStep final : public UndoStep {
public:
    RenameStep(std::string before, std::string after);
    std::string_view Name() const override { return "Rename"; }
    std::optional<std::string> Undo(TapeSession& session) override;
    std::optional<std::string> Redo(TapeSession& session) override;

private:
    std::string before_;
    std::string after_;
};

// Holds the tape on the other side of the Clear: the cleared one until it is undone, then the
// empty tape the Clear began, so that a redo clears again.
class ClearStep final : public UndoStep {
public:
    explicit ClearStep(TapeSession::Held cleared);
    std::string_view Name() const override { return "Clear"; }
    std::optional<std::string> Undo(TapeSession& session) override;
    std::optional<std::string> Redo(TapeSession& session) override;

private:
    TapeSession::Held other_;
};

} // namespace sumwright
