// TapeKeeping: the window's history of tapes: Reopen Last Tape, undo, keeping tapes and deleting them.
#pragma once

#include "history/history.h"
#include "history/tape_session.h"
#include "shell/options.h"
#include "shell/window/preferences.h"

#include <QAction>
#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <filesystem>
#include <memory>
#include <string>

namespace sumwright {

class KeypadWindow;
class TapeTransfer;

// Owns the history the session records into. Ctrl+Shift+T reopens the last tape, Ctrl+Z and
// Ctrl+Shift+Z undo and redo (with nothing to do they beep); "Keep Tapes Between Runs" and
// "Delete All..." sit in the tape's context menu. A history that cannot be opened or written is
// reported once, in a box that leaves the keypad usable; the program then keeps no tapes.
class TapeKeeping final : public QObject {
public:
    TapeKeeping(KeypadWindow& window, TapeSession& session, TapeTransfer& transfer, const Options& options);
    ~TapeKeeping() override; // ends the current tape in the history and writes what is queued

    // --reopen[=ID]: the window starts from that stored tape instead of an empty one.
    void ReopenAtStart(const Options& options);
    void ReopenLast();
    void Undo();
    void Redo();
    // Undoes (or, with `redo`, redoes) the latest step; beeps and returns false when there is none
    // or it cannot be taken, with why in `problem` when given and known.
    bool Step(bool redo, std::string* problem);
    void SetKeeping(bool keep);
    // Tapes that ended longer ago than this are deleted at the next start; 0 keeps them forever.
    int retentionDays() const { return preferences_.retentionDays; }
    void SetRetentionDays(int days);
    // Asks first; Yes deletes every stored tape no running program holds but the current one.
    void AskDeleteAll();

    History* history() const { return history_.get(); }
    QAction* reopenAction() const { return reopen_; }
    QAction* keepAction() const { return keep_; }
    QAction* deleteAllAction() const { return deleteAll_; }
    // What is open now, if anything.
    QMessageBox* failureBox() const { return failure_; }
    QMessageBox* deleteAllBox() const { return confirm_; }

private:
    QAction* AddAction(const char* text, const QKeySequence& keys, void (TapeKeeping::*run)());
    void Open();
    void Close();
    void Failed(const std::string& problem);
    void Report(const std::string& problem);
    void DeleteAll();
    // Runs `change`, which may replay a whole tape, with the keypad's tape view following only its end.
    template <typename Change> auto Replaying(Change change);

    KeypadWindow& window_;
    TapeSession& session_;
    std::filesystem::path preferencesFile_;
    Preferences preferences_;
    std::filesystem::path historyFile_;
    std::unique_ptr<History> history_;
    bool reported_ = false;
    QAction* reopen_ = nullptr;
    QAction* keep_ = nullptr;
    QAction* deleteAll_ = nullptr;
    QPointer<QMessageBox> failure_;
    QPointer<QMessageBox> confirm_;
};

} // namespace sumwright
