// TapeKeeping: opening the history at start, retention, the actions and the one failure box.
#include "shell/window/tape_keeping.h"

#include "history/state_location.h"
#include "qt_text/qt_text.h"
#include "shell/window/display_label.h"
#include "shell/window/keypad_window.h"
#include "shell/window/tape_transfer.h"
#include "shell/window/tape_view.h"

#include <QApplication>

#include <chrono>
#include <iostream>

namespace sumwright {

namespace {

// Wall-clock seconds since the Unix epoch; a steady clock would not do, since retention compares
// times across runs.
std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Holds back the tape view and the display while `change` runs and releases them in reverse order.
// The result is returned only after that, so a caller beeps or reports once both follow the tape
// again.
template <typename Change> auto TapeKeeping::Replaying(Change change)
{
    TapeView& view = *window_.tapeView();
    DisplayLabel& display = *window_.displayLabel();
    view.BeginBulkChange();
    display.HoldUpdates(true);
    const auto result = change();
    display.HoldUpdates(false);
    view.EndBulkChange();
    return result;
}

TapeKeeping::TapeKeeping(KeypadWindow& window, TapeSession& session, TapeTransfer& transfer, const Options& options)
    : window_(window)
    , session_(session)
    , preferencesFile_(PreferencesPath(ConfigEnvironment::FromProcess()))
    , preferences_(ReadPreferences(preferencesFile_))
    , historyFile_(HistoryPath(StateEnvironment::FromProcess()))
{
    reopen_ = AddAction("Reopen Last Tape", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), &TapeKeeping::ReopenLast);
    AddAction("Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), &TapeKeeping::Undo);
    AddAction("Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TapeKeeping::Redo);
    keep_ = new QAction(QStringLiteral("Keep Tapes Between Runs"), this);
    keep_->setCheckable(true);
    // Set before the connection below; otherwise a stored "keep" would run SetKeeping here,
    // writing the preferences file and opening the history ahead of the --no-history check.
    keep_->setChecked(preferences_.keepTapes);
    connect(keep_, &QAction::toggled, this, &TapeKeeping::SetKeeping);
    deleteAll_ = new QAction(QStringLiteral("Delete All..."), this);
    connect(deleteAll_, &QAction::triggered, this, &TapeKeeping::AskDeleteAll);
    for (QAction* action : { reopen_, keep_, deleteAll_ })
        transfer.AddMenuAction(action);

    // --no-history keeps nothing this run without changing the choice kept in the file.
    if (options.noHistory) {
        // history_ stays null for the run, so ReopenAtStart does nothing. Undo and Redo stay
        // enabled.
        keep_->setEnabled(false);
        deleteAll_->setEnabled(false);
        reopen_->setEnabled(false);
        return;
    }
    // The actions stay enabled here, so that tapes can still be turned on, reopened or deleted
    // later in the run.
    if (!preferences_.keepTapes)
        return;
    Open();
    // Retention is applied just here, once per start; with 0 days nothing is deleted.
    if (history_ != nullptr && preferences_.retentionDays > 0)
        history_->DeleteOlderThan(preferences_.retentionDays, Now());
}

void TapeKeeping::ReopenAtStart(const Options& options)
{
    // Without an open history the option is passed over silently. A failed reopening goes to
    // stderr, where ReopenLast would beep.
    if (!options.reopen || history_ == nullptr)
        return;
    const auto problem
        = Replaying([&] { return options.reopenId ? session_.Reopen(*options.reopenId) : session_.ReopenLast(); });
    if (problem)
        std::cerr << "sumwright: cannot reopen: " << *problem << '\n';
}

TapeKeeping::~TapeKeeping()
{
    Close();
}

// Adding the action to the window makes its shortcut work there without any menu holding it. The
// action belongs to this object.
QAction* TapeKeeping::AddAction(const char* text, const QKeySequence& keys, void (TapeKeeping::*run)())
{
    auto* action = new QAction(QString::fromLatin1(text), this);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, run);
    window_.addAction(action);
    return action;
}

void TapeKeeping::Open()
{
    std::string problem;
    history_ = History::Open(historyFile_, HistoryMode::Write, problem);
    // The text and the pointer are checked separately: a problem is reported even when a history
    // came back, and that history is then still used.
    if (!problem.empty())
        Report(problem);
    if (history_ == nullptr)
        return;
    // The writer's thread reports; the box is shown from the window's thread.
    history_->SetFailureListener([guard = QPointer<TapeKeeping>(this)](const std::string& failure) {
        // Queued through the application object, so Failed runs later in the main thread. It must
        // not run inside the listener, because it destroys the very history that is calling.
        QMetaObject::invokeMethod(
            qApp,
            [guard, failure] {
                // This object may be gone by the time the queued call runs; the guard is then null
                // and the failure is dropped.
                if (guard != nullptr)
                    guard->Failed(failure);
            },
            Qt::QueuedConnection);
    });
    session_.AttachHistory(history_.get());
}

// The session is detached first, so that it never holds a pointer to a destroyed history. With no
// history open this is harmless, which the destructor relies on.
void TapeKeeping::Close()
{
    session_.AttachHistory(nullptr);
    history_.reset();
}

// Closing comes first, so the box tells the truth when it says tapes are not kept. The stored
// choice is left alone, and the next start tries again.
void TapeKeeping::Failed(const std::string& problem)
{
    Close();
    Report(problem);
}

void TapeKeeping::Report(const std::string& problem)
{
    // reported_ is never cleared: after the first problem of a run, later ones reach neither
    // stderr nor the box.
    if (reported_)
        return;
    reported_ = true;
    std::cerr << "sumwright: " << problem << '\n';
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Sumwright History"),
        ToQString(problem) + QStringLiteral("\n\nTapes are not kept while the program runs."), QMessageBox::Ok);
    // The box deletes itself on closing, and the QPointer failure_ then turns null, so
    // failureBox() gives null again.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    failure_ = box;
    box->show();
}

void TapeKeeping::ReopenLast()
{
    // The session returns a problem here, so a true result means failure; in Step a true result
    // means success.
    if (Replaying([this] { return session_.ReopenLast(); }))
        session_.engine().Beep();
}

void TapeKeeping::Undo()
{
    Step(false, nullptr);
}

void TapeKeeping::Redo()
{
    Step(true, nullptr);
}

bool TapeKeeping::Step(bool redo, std::string* problem)
{
    if (Replaying([&] { return redo ? session_.Redo(problem) : session_.Undo(problem); }))
        return true;
    session_.engine().Beep();
    return false;
}

void TapeKeeping::SetKeeping(bool keep)
{
    // The choice is saved before anything is opened or closed. If writing fails, it still holds
    // for this run.
    preferences_.keepTapes = keep;
    if (!WritePreferences(preferencesFile_, preferences_))
        std::cerr << "sumwright: cannot write " << preferencesFile_.string() << '\n';
    // Nothing to do when the history already matches: `keep` with one open, or not `keep` with
    // none, as after a failure closed it.
    if (keep == (history_ != nullptr))
        return;
    if (keep)
        Open();
    else
        Close();
}

void TapeKeeping::SetRetentionDays(int days)
{
    preferences_.retentionDays = days;
    if (!WritePreferences(preferencesFile_, preferences_))
        std::cerr << "sumwright: cannot write " << preferencesFile_.string() << '\n';
}

void TapeKeeping::AskDeleteAll()
{
    // One question at a time; confirm_ turns null once the closed box is deleted, and then it can
    // be asked again.
    if (confirm_ != nullptr)
        return;
    auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Delete All Tapes"),
        QStringLiteral("Delete every stored tape? The tape in the window stays. This cannot be undone."),
        QMessageBox::Yes | QMessageBox::No, &window_);
    // Enter alone must not delete, so No is the default.
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // Yes counts as accepting and No as rejecting. open() returns at once, so the deletion runs
    // from this signal.
    connect(box, &QMessageBox::accepted, this, &TapeKeeping::DeleteAll);
    confirm_ = box;
    box->open();
}

void TapeKeeping::DeleteAll()
{
    // Opened for the deletion when tapes are not being kept, and closed again after it.
    const bool opened = history_ == nullptr;
    std::unique_ptr<History> once;
    History* history = history_.get();
    if (opened) {
        std::error_code error;
        // Without a file there is nothing to delete, so none is opened. The error_code form does
        // not throw; a failed check counts as no file.
        if (!std::filesystem::exists(historyFile_, error))
            return;
        std::string problem;
        once = History::Open(historyFile_, HistoryMode::Write, problem);
        if (once == nullptr) {
            Report(problem);
            return;
        }
        // `once` owns this history and closes it on return, while history_ stays null, so the
        // session does not start recording.
        history = once.get();
    }
    history->DeleteAll();
    // A cleared tape cannot come back once it is deleted.
    session_.ClearUndoHistory();
}

} // namespace sumwright
