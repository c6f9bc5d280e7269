// TapeWindowHistory: the History menu's entries and what the list of stored tapes asks for.
#include "shell/window/tape_window_history.h"

#include "qt_text/qt_text.h"

#include "history/tape_session.h"
#include "shell/window/history_list.h"
#include "shell/window/stored_tape_copy.h"
#include "shell/window/tape_keeping.h"
#include "shell/window/tape_table_view.h"
#include "shell/window/tape_window.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTreeWidget>

#include <array>

namespace sumwright {

namespace {

// Fills the History menu and carries out what the list of stored tapes asks for. Requests arrive
// as signals carrying a tape id, go to the session or the history, and end in the window: it
// changes the tape on show, or tells the user why nothing happened. Refresh rereads the list from
// the history after such changes. Showing a stored tape leaves the session alone, while reopening
// one changes the session and then brings the window back to the live tape.
struct RetentionChoice {
    const char* text;
    int days; // 0: forever
};

constexpr std::array kRetention = { RetentionChoice { "30 Days", 30 }, RetentionChoice { "90 Days", 90 },
    RetentionChoice { "365 Days", 365 }, RetentionChoice { "Forever", 0 } };

} // namespace

TapeWindowHistory::TapeWindowHistory(TapeWindow& window, TapeSession& session, TapeKeeping& keeping, HistoryList& list)
    : window_(window)
    , session_(session)
    , keeping_(keeping)
    , historyList_(list)
{
    // The title must match the menu bar's text exactly. The menu exists because the window's
    // command table has an entry for it, one that adds nothing but a separator.
    QMenu& menu = *window.menu(QStringLiteral("&History"));
    list_ = menu.addAction(QStringLiteral("Stored Tapes"));
    list_->setCheckable(true);
    list_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(list_, &QAction::toggled, this, &TapeWindowHistory::ShowList);
    menu.addAction(keeping.reopenAction());
    QAction* rename = menu.addAction(QStringLiteral("Rename Tape..."));
    connect(rename, &QAction::triggered, this, &TapeWindowHistory::Rename);
    menu.addSeparator();
    menu.addAction(keeping.keepAction());
    AddRetention(menu);
    menu.addAction(keeping.deleteAllAction());
    connect(keeping.keepAction(), &QAction::toggled, this, &TapeWindowHistory::Refresh);
    connect(keeping.deleteAllAction(), &QAction::triggered, this, [this] {
        // The box deletes once it is accepted, after it has finished.
        QMessageBox* box = keeping_.deleteAllBox();
        if (box == nullptr)
            return;
        // For a message box, finished carries the value of the button pressed, such as Yes, while
        // a box accepted from code gives Accepted; both count as consent.
        connect(
            box, &QDialog::finished, this,
            [this](int result) {
                // A stored tape on show is gone with the others.
                if ((result == QMessageBox::Yes || result == QDialog::Accepted) && window_.stored() != nullptr)
                    window_.ShowLive();
                Refresh();
            },
            Qt::QueuedConnection);
    });

    connect(&list, &HistoryList::viewRequested, this, &TapeWindowHistory::View);
    connect(&list, &HistoryList::reopenRequested, this, &TapeWindowHistory::Reopen);
    connect(&list, &HistoryList::renameRequested, this, &TapeWindowHistory::Rename);
    connect(&list, &HistoryList::deleteRequested, this, &TapeWindowHistory::AskDelete);
    connect(&list, &HistoryList::closed, this, [this] { window_.table()->setFocus(); });
}

void TapeWindowHistory::AddRetention(QMenu& menu)
{
    QMenu* keepFor = menu.addMenu(QStringLiteral("Keep Tapes For"));
    auto* group = new QActionGroup(keepFor);
    for (const RetentionChoice& choice : kRetention) {
        QAction* action = keepFor->addAction(QString::fromLatin1(choice.text));
        action->setCheckable(true);
        // A retention period that is not among the four choices, such as 60 days, leaves them all
        // without a tick.
        action->setChecked(keeping_.retentionDays() == choice.days);
        // The group is exclusive by default, so ticking one period takes the tick off the others.
        group->addAction(action);
        const int days = choice.days;
        // Connected to triggered and not to toggled, so the choice that loses its tick does not
        // set its own period too.
        connect(action, &QAction::triggered, this, [this, days] { keeping_.SetRetentionDays(days); });
    }
}

void TapeWindowHistory::ShowList(bool shown)
{
    // When the menu entry itself was toggled it already has this state and nothing happens. For a
    // direct call this brings the tick in line, and the nested call it causes goes no deeper.
    list_->setChecked(shown);
    historyList_.setVisible(shown);
    if (!shown) {
        window_.table()->setFocus();
        return;
    }
    // Must come after setVisible, since Refresh skips a list that is not visible.
    Refresh();
    historyList_.list()->setFocus(Qt::ShortcutFocusReason);
}

void TapeWindowHistory::Refresh()
{
    if (!historyList_.isVisible())
        return;
    History* history = keeping_.history();
    // With no history to read, the list is shown empty instead of keeping its old rows.
    historyList_.Show(history != nullptr ? history->Tapes() : std::vector<TapeSummary>(), session_.storedId());
}

void TapeWindowHistory::View(std::int64_t id)
{
    if (const auto problem = window_.ShowStored(id)) {
        window_.Tell(ToQString(*problem));
        return;
    }
    window_.table()->setFocus();
}

void TapeWindowHistory::Reopen(std::int64_t id)
{
    // On failure the window keeps showing what it showed; only a tape that was really reopened
    // switches it to the live one.
    if (const auto problem = session_.Reopen(id)) {
        window_.Tell(QStringLiteral("Tape %1 was not reopened: %2").arg(id).arg(ToQString(*problem)));
        return;
    }
    window_.ShowLive();
    Refresh();
    window_.table()->setFocus();
}

void TapeWindowHistory::Rename()
{
    if (rename_ != nullptr)
        return;
    auto* dialog = new QInputDialog(&window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Rename Tape"));
    dialog->setLabelText(QStringLiteral("Name of the current tape:"));
    // The current tape's name, even while a stored tape is on show.
    dialog->setTextValue(ToQString(session_.document().name()));
    dialog->setWindowModality(Qt::WindowModal);
    // Sent when the dialog is accepted, so cancelling changes nothing. The list is not refreshed
    // here: the window does that when the session reports a change of name.
    connect(dialog, &QInputDialog::textValueSelected, this, [this](const QString& name) {
        if (const auto problem = session_.SetName(ToUtf8(name)))
            window_.Tell(QStringLiteral("The tape keeps its name: %1").arg(ToQString(*problem)));
    });
    rename_ = dialog;
    dialog->open();
}

void TapeWindowHistory::AskDelete(std::int64_t id)
{
    // The current tape cannot be deleted from the list, and a second question is not asked while
    // one is pending.
    if (confirm_ != nullptr || id == session_.storedId())
        return;
    auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Delete Tape"),
        QStringLiteral("Delete stored tape %1? This cannot be undone.").arg(id), QMessageBox::Yes | QMessageBox::No,
        &window_);
    // Enter alone keeps the tape.
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    connect(box, &QMessageBox::accepted, this, [this, id] { Delete(id); });
    confirm_ = box;
    box->open();
}

void TapeWindowHistory::Delete(std::int64_t id)
{
    History* history = keeping_.history();
    if (history == nullptr || !history->DeleteTape(id)) {
        window_.Tell(QStringLiteral("Tape %1 was not deleted: a running program holds it.").arg(id));
        return;
    }
    // The window may be showing the very tape that was deleted; it then returns to the live one.
    // Any other stored tape stays on show.
    if (window_.stored() != nullptr && window_.stored()->summary.id == id)
        window_.ShowLive();
    Refresh();
}

} // namespace sumwright
