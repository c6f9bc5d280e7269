// TapeTransfer: the tape and the display leaving the window, and numbers pasted into it.
#pragma once

#include <QFileDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QAction;
class QPoint;

namespace sumwright {

class Engine;
class KeypadWindow;
class LineMarks;

// Ctrl+C copies the display's text and Ctrl+Shift+C the tape's text, which is what PRINT prints;
// the tape's context menu offers "Copy Tape" and "Save Tape As...", which writes the text, or the
// CSV for a ".csv" name. Ctrl+V types the clipboard's text through the key path when the whole of
// it is an entry the keypad could type, and otherwise only beeps. The shortcuts belong to the
// window, so they are taken before a key press reaches the key path as typed characters. Copying
// and saving change neither the tape nor the display.
class TapeTransfer final : public QObject {
public:
    TapeTransfer(KeypadWindow& window, Engine& engine);

    void CopyDisplay();
    void CopyTape();
    void Paste();
    // Opens the file dialog, modal to the keypad; the tape is saved as it is when a name is chosen.
    void SaveAs();

    // The notes copied and saved after their lines; none until set.
    void SetMarks(const LineMarks& marks) { marks_ = &marks; }
    // Appends `action` to the tape's context menu, after the copy and save entries.
    void AddMenuAction(QAction* action) { menuActions_.push_back(action); }

    QAction* copyTapeAction() const { return copyTape_; }
    QAction* saveAsAction() const { return saveAs_; }
    // What is open now, if anything: the context menu, the file dialog, the failure box.
    QMenu* contextMenu() const { return menu_; }
    QFileDialog* saveDialog() const { return dialog_; }
    QMessageBox* failureBox() const { return failure_; }

private:
    QAction* AddAction(const char* text, const QKeySequence& keys, void (TapeTransfer::*run)());
    void ShowMenu(const QPoint& at);
    void Save(const QString& path);

    KeypadWindow& window_;
    Engine& engine_;
    const LineMarks* marks_ = nullptr;
    std::vector<QAction*> menuActions_;
    QAction* copyTape_ = nullptr;
    QAction* saveAs_ = nullptr;
    QPointer<QMenu> menu_;
    QPointer<QFileDialog> dialog_;
    QPointer<QMessageBox> failure_;
    QString directory_; // where the dialog opens: the folder of the last saved tape
};

} // namespace sumwright
