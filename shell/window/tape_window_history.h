// TapeWindowHistory: the tape window's History menu and its list of stored tapes.
#pragma once

#include <QInputDialog>
#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <cstdint>

class QAction;

namespace sumwright {

class HistoryList;
class TapeKeeping;
class TapeSession;
class TapeWindow;

// "Stored Tapes" (Ctrl+H) shows the list and puts the keyboard in it; Escape there goes back to
// the table. Viewing, reopening, renaming and deleting act through the session and the history;
// "Keep Tapes Between Runs", "Keep Tapes For" and "Delete All..." are the keeping's choices.
class TapeWindowHistory final : public QObject {
public:
    TapeWindowHistory(TapeWindow& window, TapeSession& session, TapeKeeping& keeping, HistoryList& list);

    // Lists the stored tapes again, if the list is shown.
    void Refresh();
    void ShowList(bool shown);
    void View(std::int64_t id);
    void Reopen(std::int64_t id);
    void Rename();
    void AskDelete(std::int64_t id);

    QAction* listAction() const { return list_; }
    QInputDialog* renameDialog() const { return rename_; }
    QMessageBox* deleteBox() const { return confirm_; }

private:
    void AddRetention(QMenu& menu);
    void Delete(std::int64_t id);

    TapeWindow& window_;
    TapeSession& session_;
    TapeKeeping& keeping_;
    HistoryList& historyList_;
    QAction* list_ = nullptr;
    QPointer<QInputDialog> rename_;
    QPointer<QMessageBox> confirm_;
};

} // namespace sumwright
