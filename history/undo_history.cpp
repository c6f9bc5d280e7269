// UndoHistory: two stacks of steps, the done and the undone.
#include "history/undo_history.h"

namespace sumwright {

void UndoHistory::Push(std::unique_ptr<UndoStep> step)
{
    undone_.clear();
    done_.push_back(std::move(step));
}

bool UndoHistory::Undo(TapeSession& session, std::string* problem)
{
    if (done_.empty())
        return false;
    // The step stays on done_ while it runs and moves only on success, so a refusal leaves both
    // stacks unchanged. It must not push or clear steps itself.
    if (auto refused = done_.back()->Undo(session)) {
        if (problem != nullptr)
            *problem = std::move(*refused);
        return false;
    }
    // The move leaves a null pointer at the back, which the pop removes.
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    return true;
}

bool UndoHistory::Redo(TapeSession& session, std::string* problem)
{
    if (undone_.empty())
        return false;
    // Mirrors Undo: the step returns to done_ without Push, which would drop the other undone
    // steps.
    if (auto refused = undone_.back()->Redo(session)) {
        if (problem != nullptr)
            *problem = std::move(*refused);
        return false;
    }
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    return true;
}

void UndoHistory::clear()
{
    done_.clear();
    undone_.clear();
}

} // namespace sumwright
