// UndoHistory: two stacks of steps, the done and the undone.
#include "history/undo_history.h"

namespace sumwright {

void UndoHistory::Push(std::unique_ptr<UndoStep> step)
{
    undone_.clear();
    done_.push_back(std::move(step));
}

bool UndoHistory::Undo(TapeSession& session)
{
    if (done_.empty())
        return false;
    std::unique_ptr<UndoStep> step = std::move(done_.back());
    done_.pop_back();
    step->Undo(session);
    undone_.push_back(std::move(step));
    return true;
}

bool UndoHistory::Redo(TapeSession& session)
{
    if (undone_.empty())
        return false;
    std::unique_ptr<UndoStep> step = std::move(undone_.back());
    undone_.pop_back();
    step->Redo(session);
    done_.push_back(std::move(step));
    return true;
}

void UndoHistory::clear()
{
    done_.clear();
    undone_.clear();
}

} // namespace sumwright
