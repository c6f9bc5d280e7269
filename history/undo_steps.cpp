// Undo steps: each takes its change back, or makes it again, through the session.
#include "history/undo_steps.h"

namespace sumwright {

NoteStep::NoteStep(LineAnchor anchor, std::string before, std::string after)
    : anchor_(anchor)
    , before_(std::move(before))
    , after_(std::move(after))
{
}

void NoteStep::Undo(TapeSession& session)
{
    session.PutNote(anchor_, before_);
}

void NoteStep::Redo(TapeSession& session)
{
    session.PutNote(anchor_, after_);
}

RenameStep::RenameStep(std::string before, std::string after)
    : before_(std::move(before))
    , after_(std::move(after))
{
}

void RenameStep::Undo(TapeSession& session)
{
    session.PutName(before_);
}

void RenameStep::Redo(TapeSession& session)
{
    session.PutName(after_);
}

ClearStep::ClearStep(TapeSession::Held cleared)
    : other_(std::move(cleared))
{
}

void ClearStep::Undo(TapeSession& session)
{
    other_ = session.Swap(std::move(other_));
}

void ClearStep::Redo(TapeSession& session)
{
    other_ = session.Swap(std::move(other_));
}

} // namespace sumwright
