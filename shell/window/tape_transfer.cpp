// TapeTransfer: clipboard, context menu and file dialog around the tape and the display.
#include "shell/window/tape_transfer.h"

#include "core/engine.h"
#include "qt_text/qt_text.h"
#include "shell/paste_keys.h"
#include "shell/window/keypad_window.h"
#include "shell/window/tape_file.h"
#include "shell/window/tape_view.h"
#include "tape/line_marks.h"
#include "tape/tape_export.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>

namespace sumwright {

namespace {

// Carries the tape and the display out to the clipboard or a file, and clipboard text in as typed
// keys. Four actions, added to the window for their shortcuts, start the work, and two of them are
// shared with the tape's context menu. Text is built from the engine when it is needed, so a save
// writes the tape as it stands when the name is chosen. The menu, the dialog and the failure box
// delete themselves on closing, and the QPointer members then turn null.
const char* const kTextFilter = "Text files (*.txt)";
// SaveAs compares the selected filter with this string to choose the suffix, so the filter list
// and the comparison must use the same constant.
const char* const kCsvFilter = "CSV files (*.csv)";

} // namespace

TapeTransfer::TapeTransfer(KeypadWindow& window, Engine& engine)
    : window_(window)
    , engine_(engine)
    , directory_(QDir::homePath())
{
    AddAction("Copy", QKeySequence(Qt::CTRL | Qt::Key_C), &TapeTransfer::CopyDisplay);
    copyTape_ = AddAction("Copy Tape", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &TapeTransfer::CopyTape);
    AddAction("Paste", QKeySequence(Qt::CTRL | Qt::Key_V), &TapeTransfer::Paste);
    saveAs_ = AddAction("Save Tape As...", QKeySequence(Qt::CTRL | Qt::Key_S), &TapeTransfer::SaveAs);

    TapeView* tape = window.tapeView();
    tape->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the place in its viewport's coordinates.
    connect(tape, &QWidget::customContextMenuRequested, this,
        [this, tape](const QPoint& at) { ShowMenu(tape->viewport()->mapToGlobal(at)); });
}

// The action is owned by this object, but its shortcut works because it is added to the window;
// being in a menu that is not open would not be enough.
QAction* TapeTransfer::AddAction(const char* text, const QKeySequence& keys, void (TapeTransfer::*run)())
{
    auto* action = new QAction(ToQString(text), this);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, run);
    window_.addAction(action);
    return action;
}

void TapeTransfer::CopyDisplay()
{
    const std::string text = engine_.display().Text();
    if (text.empty()) {
        engine_.Beep(); // nothing to copy; the clipboard keeps what it holds
        return;
    }
    QGuiApplication::clipboard()->setText(ToQString(text));
}

void TapeTransfer::CopyTape()
{
    // Stands in when no marks are set, so the export functions always get a valid reference.
    const LineMarks none;
    QGuiApplication::clipboard()->setText(
        ToQString(TapeText(engine_.tape(), engine_.display().Text(), marks_ != nullptr ? *marks_ : none)));
}

void TapeTransfer::Paste()
{
    // The check covers the whole text in the engine's present state: either all of it is typed or
    // none. Widening byte by byte relies on the accepted keys being ASCII.
    const std::optional<std::string> keys = PastableKeys(ToUtf8(QGuiApplication::clipboard()->text()), engine_.state());
    if (!keys) {
        engine_.Beep();
        return;
    }
    window_.TypeCharacters(std::u32string(keys->begin(), keys->end()));
}

void TapeTransfer::ShowMenu(const QPoint& at)
{
    // The old menu is closed before menu_ is pointed at the new one. Deleting a menu leaves its
    // actions alive, as it does not own them, so they can be added again each time.
    if (menu_ != nullptr)
        menu_->close();
    auto* menu = new QMenu(&window_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(copyTape_);
    menu->addAction(saveAs_);
    if (!menuActions_.empty())
        menu->addSeparator();
    for (QAction* action : menuActions_)
        menu->addAction(action);
    menu_ = menu;
    menu->popup(at);
}

void TapeTransfer::SaveAs()
{
    // A second request while the dialog is open does nothing. open() returns at once, and the
    // writing happens in Save when fileSelected arrives; a cancelled dialog never gets there.
    if (dialog_ != nullptr)
        return;
    auto* dialog = new QFileDialog(&window_, QStringLiteral("Save Tape As"), directory_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters({ ToQString(kTextFilter), ToQString(kCsvFilter) });
    // A name typed without a suffix gets the chosen filter's.
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        dialog->setDefaultSuffix(filter == QLatin1String(kCsvFilter) ? QStringLiteral("csv") : QStringLiteral("txt"));
    });
    dialog->selectFile(QStringLiteral("tape"));
    connect(dialog, &QFileDialog::fileSelected, this, &TapeTransfer::Save);
    dialog_ = dialog;
    dialog->open();
}

// The format follows the name and not the filter, so a CSV name typed under the text filter still
// gets CSV. The folder is remembered only after a successful write, so a failed one does not
// change where the next dialog opens.
void TapeTransfer::Save(const QString& path)
{
    const Tape& tape = engine_.tape();
    const LineMarks none;
    const LineMarks& marks = marks_ != nullptr ? *marks_ : none;
    const std::string content
        = IsCsvName(path) ? TapeCsv(tape, marks) : TapeText(tape, engine_.display().Text(), marks);
    const std::optional<QString> failure = WriteWholeFile(path, content);
    if (!failure) {
        directory_ = QFileInfo(path).absolutePath();
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Save Tape"),
        QStringLiteral("The tape could not be saved to %1: %2").arg(QDir::toNativeSeparators(path), *failure),
        QMessageBox::Ok, &window_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    failure_ = box;
    box->open();
}

} // namespace sumwright
