// Undo steps: each takes its change back, or makes it again, through the session.
#include "history/undo_steps.h"

namespace sumwright {

NoteStep::NoteStep(LineAnchor anchor, std::string before, std::string after)
    : anchor_(anchor)
    , before_(std::move(before))
    , after_(std::move(after))
{
}

std::optional<std::string> NoteStep::Undo(TapeSession& session)
{
    // Not SetNote, which would push a new step and so drop the steps waiting for redo.
    session.PutNote(anchor_, before_);
    return std::nullopt;
}

std::optional<std::string> NoteStep::Redo(TapeSession& session)
{
    session.PutNote(anchor_, after_);
    return std::nullopt;
}

RenameStep::RenameStep(std::string before, std::string after)
    : before_(std::move(before))
    , after_(std::move(after))
{
}

std::optional<std::string> RenameStep::Undo(TapeSession& session)
{
    session.PutName(before_);
    return std::nullopt;
}

std::optional<std::string> RenameStep::Redo(TapeSession& session)
{
    session.PutName(after_);
    return std::nullopt;
}

ClearStep::ClearStep(TapeSession::Held cleared)
    : other_(std::move(cleared))
{
}

std::optional<std::string> ClearStep::Undo(TapeSession& session)
{
    // Swap returns the tape that was current, so other_ changes sides each time: with cleared tape
    // A held and empty tape B current, undo makes A current and holds B.
    other_ = session.Swap(std::move(other_));
    return std::nullopt;
}

std::optional<std::string> ClearStep::Redo(TapeSession& session)
{
    // The same exchange the other way: B becomes current again and A is held, with whatever was
    // changed on it.
    other_ = session.Swap(std::move(other_));
    return std::nullopt;
}

} // namespace sumwright
