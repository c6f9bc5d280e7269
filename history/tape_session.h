// TapeSession: the program's current tape as a document, recorded in the history, with its undo history.
//
// The session listens to the engine. Each accepted key and each conversion becomes an event of
// the current tape and, when a history is attached, is queued for the database. A Clear ends the
// tape and begins a new one; the cleared tape stays in memory, behind the undo history's last
// step "Clear", until the new tape has its first event. Reopening a stored tape replays its events
// into the engine and continues its own row. Both front ends share this: the window's Ctrl+Z and
// the terminal's @undo are the same Undo().
#pragma once

#include "core/engine.h"
#include "core/engine_listener.h"
#include "history/history.h"
#include "history/tape_document.h"
#include "history/undo_history.h"
#include "tape/line_marks.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sumwright {

// What changed, for a view of the tape.
struct TapeChange {
    enum class Kind {
        Lines, // events were added: lines committed or the in-progress row changed
        Note, // the note of `line` changed
        Name, // the tape's name changed
        Replaced, // a different tape is current (Clear, reopen, the undo of a Clear)
        Recalculated, // a correction, or its undo, changed `changedLines` of the lines
    };
    Kind kind = Kind::Lines;
    int line = 0; // for Note, from 1
    int changedLines = 0; // for Recalculated
};

// The session is also the marks of the current tape's lines, for printing, copying and saving it,
// whichever tape is current.
class TapeSession final : public LineMarks, private EngineListener {
public:
    // Attaches itself as the engine's listener; the engine is as at start. `clock` gives seconds
    // since the epoch (the wall clock when not given).
    explicit TapeSession(Engine& engine, std::function<std::int64_t()> clock = {});
    ~TapeSession() override; // ends the current tape in the history
    TapeSession(const TapeSession&) = delete;
    TapeSession& operator=(const TapeSession&) = delete;

    // From now on the tapes are recorded in `history`, the current one included; null stops
    // recording (the current tape is ended there first).
    void AttachHistory(History* history);
    History* history() const { return history_; }

    const TapeDocument& document() const { return *document_; }
    std::string_view Note(int line) const override { return document_->Note(line); }
    std::string Was(int line) const override { return document_->Was(line); }
    Engine& engine() { return engine_; }
    // The current tape's row id in the history, 0 when it is not stored (yet).
    std::int64_t storedId() const;

    // Sets the note of line `line` (from 1); an empty text removes it. Returns why it could not
    // (no such line, the text is no note), or nullopt when done. A change is an undo step.
    std::optional<std::string> SetNote(int line, std::string text);
    // Names the current tape; an undo step. Returns why the text cannot be a name (the rules of a
    // note), or nullopt when done.
    std::optional<std::string> SetName(std::string name);

    // Gives entry `line` (from 1) the number `number` and, when given, the operator `op`
    // (+ - * / %), and recalculates the tape by replay: every later line, the display and the
    // registers follow, as typing the recorded keys with this entry would give. Returns why it
    // could not (no entry that can be changed, a number the keypad would not take, a recorded key
    // or conversion the recalculated tape would refuse, naming its line); nothing changes then.
    // A correction is an undo step.
    std::optional<std::string> Correct(int line, std::string_view number, std::optional<char> op = std::nullopt);
    // Why entry `line` (from 1) cannot be corrected, its operator too with `op` (no entry that
    // can be changed, or one that began a calculation), or nullopt.
    std::optional<std::string> CorrectionProblem(int line, bool op = false) const;
    // The number and operator entry `line` (from 1) holds now, corrected or as typed.
    std::pair<std::string, char> EntryNow(int line) const;

    bool CanUndo() const { return undo_.CanUndo(); }
    bool CanRedo() const { return undo_.CanRedo(); }
    const UndoHistory& undoHistory() const { return undo_; }
    // False when there is nothing to undo or redo, or the step cannot be taken (why in `problem`).
    bool Undo(std::string* problem = nullptr);
    bool Redo(std::string* problem = nullptr);
    // Forgets every step, as when the stored tapes they would bring back are deleted.
    void ClearUndoHistory() { undo_.clear(); }

    // Reopen Last Tape: the history's most recently ended tape no running program holds, made
    // current by replay. The current tape, if it has events, ends first. Returns why not, or nullopt.
    std::optional<std::string> ReopenLast();
    std::optional<std::string> Reopen(std::int64_t id);

    // Called after every change, on the thread that made it.
    void AddChangeListener(std::function<void(const TapeChange&)> listener);

    // For the undo steps: put a note without recording a step; swap the current tape.
    void PutNote(LineAnchor anchor, std::string text);
    void PutName(std::string name);
    // The tape recalculated with exactly these corrections; why not, changing nothing, or nullopt.
    std::optional<std::string> PutCorrections(std::vector<Correction> corrections);
    struct Held {
        std::unique_ptr<TapeDocument> document;
        TapeHandle stored;
    };
    // Makes `tape` current by replay and returns the tape that was current.
    Held Swap(Held tape);

private:
    void KeyAccepted(KeyCode code) override;
    void Converted(const ConversionText& conversion) override;
    void EventAdded();
    void Cleared();
    void BeginNewTape();
    void EndCurrent();
    void Record();
    void Notify(const TapeChange& change);
    std::int64_t Now() const;

    Engine& engine_;
    std::function<std::int64_t()> clock_;
    History* history_ = nullptr;
    std::unique_ptr<TapeDocument> document_;
    TapeHandle stored_; // the current tape's row; null without a history
    std::size_t recorded_ = 0; // events of the current tape queued for the history
    UndoHistory undo_;
    bool replaying_ = false;
    std::vector<std::function<void(const TapeChange&)>> listeners_;
};

} // namespace sumwright
