// UndoHistory: the current tape's steps that Ctrl+Z and @undo take back (notes, corrections, renames, a Clear).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sumwright {

class TapeSession;

// One change the user can take back. Each kind of change is its own step class; a step holds
// what it needs to make the change again and to take it back. Typed keys are never steps.
class UndoStep {
public:
    virtual ~UndoStep() = default;
    // What the step did, for a menu ("Note", "Rename", "Clear").
    virtual std::string_view Name() const = 0;
    // Each returns why the step cannot be taken back or made again (a correction whose
    // recalculation keys typed since would refuse), changing nothing, or nullopt when done.
    virtual std::optional<std::string> Undo(TapeSession& session) = 0;
    virtual std::optional<std::string> Redo(TapeSession& session) = 0;
};

class UndoHistory {
public:
    // A new step drops the steps that were undone.
    void Push(std::unique_ptr<UndoStep> step);
    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    // The step Undo or Redo would take next, or null.
    const UndoStep* NextUndo() const { return done_.empty() ? nullptr : done_.back().get(); }
    const UndoStep* NextRedo() const { return undone_.empty() ? nullptr : undone_.back().get(); }
    // Take back or make again the latest step; false, changing nothing, when there is none or it
    // cannot be taken (why in `problem`, when given; the step stays where it was).
    bool Undo(TapeSession& session, std::string* problem = nullptr);
    bool Redo(TapeSession& session, std::string* problem = nullptr);
    void clear();

private:
    std::vector<std::unique_ptr<UndoStep>> done_;
    std::vector<std::unique_ptr<UndoStep>> undone_;
};

} // namespace sumwright
