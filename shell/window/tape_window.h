// TapeWindow: the whole tape in a resizable window beside the keypad, following every key.
//
// The table shows the live tape, the committed lines numbered from 1 and the in-progress row last,
// through a model that passes on the tape list's own edits. Keys the calculator takes (digits, the
// point, operators, C, Enter, Backspace) go through the keypad window's key path, flash and beep
// included; navigation keys move in the table; Escape closes the find bar or ends an edit and never
// clears. The status line follows the calculation. The stored tapes are listed beside the table;
// one chosen there is shown read-only until a key for the calculator brings back the current tape.
// Copy, Save, Print and Print Preview act on the tape shown.
#pragma once

#include "core/engine.h"
#include "shell/window/document_corrections.h"
#include "shell/window/document_notes.h"
#include "shell/window/tape_status_line.h"

#include <QFileDialog>
#include <QMainWindow>
#include <QPointer>
#include <QPrintPreviewDialog>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace sumwright {

class HistoryList;
class KeypadWindow;
class TapeFindBar;
class TapeKeeping;
class TapeSession;
class TapeWindowHistory;
struct StoredTapeCopy;
class TapePrintDialog;
class TapeSearch;
class TapeTableModel;
class TapeTableView;
class TapeTransfer;
class TapeWindowSettings;

// What the tape window works with; all of it belongs to the program and outlives the window.
struct TapeWindowParts {
    KeypadWindow& keypad;
    Engine& engine;
    TapeTransfer& transfer;
    TapePrintDialog& print;
    TapeWindowSettings& settings;
    TapeSession& session;
    TapeKeeping& keeping;
};

class TapeWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit TapeWindow(TapeWindowParts parts);
    ~TapeWindow() override;

    TapeTableView* table() const { return table_; }
    TapeTableModel* model() const { return model_; }
    TapeStatusLine* statusLine() const { return status_; }
    TapeFindBar* findBar() const { return find_; }
    TapeSearch* search() const { return search_.get(); }
    HistoryList* historyList() const { return historyList_; }
    TapeWindowHistory* history() const { return history_.get(); }
    QFileDialog* saveDialog() const { return saveDialog_; }
    QPrintPreviewDialog* printPreview() const { return preview_; }
    // The window's action whose text is `text` ("Copy Tape", "Find Next", ...), or null.
    QAction* action(const QString& text) const;
    // The menu bar's menu titled `title` ("&History"), or null.
    QMenu* menu(const QString& title) const;

    // Shows and raises the window, on the live tape.
    void Open();
    // The table shows the current tape, following it.
    void ShowLive();
    // The table shows stored tape `id`, read-only; returns why not, or nullopt.
    std::optional<std::string> ShowStored(std::int64_t id);
    // The stored tape shown, or null on the live tape.
    const StoredTapeCopy* stored() const { return stored_.get(); }
    void EditNote();
    // Shows a short message in the status bar, such as why a note was refused.
    void Tell(const QString& message);

    // The selected rows as the tape shows them, a line each; with no row selected, the display.
    void Copy();
    void CopyTape();
    void SaveAs();
    void Print();
    void PrintPreview();
    void Undo();
    void Redo();
    void Find();
    void FindNext();
    void FindPrevious();
    void SetThousandsSeparator(bool on);

    // The text Copy puts on the clipboard for these rows.
    std::string RowsText(const std::vector<int>& rows) const;
    TapeStatus Status() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void MakeActions();
    void MakeLayout();
    void PlaceBesideKeypad();
    void StartFind(int from, bool backwards);
    void ShowFound(int row);
    void ScheduleStatus();
    void UpdateStatus();
    void Save(const QString& path);
    void KeepGeometry();
    void SessionChanged(const TapeChange& change);
    // A number or operator typed into the table: the entry corrected, or why not in the status bar.
    void Correct(int line, const QString& number, const QString& op);
    void UpdateTitle();
    const Tape& shownTape() const;
    std::string shownDisplay() const;
    const LineMarks& shownMarks() const;

    TapeWindowParts parts_;
    SessionNotes liveNotes_;
    SessionCorrections liveCorrections_;
    std::unique_ptr<StoredTapeCopy> stored_;
    TapeTableModel* model_;
    TapeTableView* table_;
    TapeFindBar* find_;
    TapeStatusLine* status_;
    HistoryList* historyList_;
    std::unique_ptr<TapeWindowHistory> history_;
    std::unique_ptr<TapeSearch> search_;
    QPointer<QFileDialog> saveDialog_;
    QPointer<QPrintPreviewDialog> preview_;
    QString directory_; // where the save dialog opens: the folder of the last saved tape
    bool statusQueued_ = false;
};

} // namespace sumwright
