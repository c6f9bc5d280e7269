// TapeWindow: the table, find bar and status line; its menus; the keys it passes to the calculator.
#include "shell/window/tape_window.h"

#include "qt_text/qt_text.h"

#include "history/tape_session.h"
#include "shell/window/history_list.h"
#include "shell/window/keypad_window.h"
#include "shell/window/stored_tape_copy.h"
#include "shell/window/tape_file.h"
#include "shell/window/tape_find_bar.h"
#include "shell/window/tape_keeping.h"
#include "shell/window/tape_print_dialog.h"
#include "shell/window/tape_print_preview.h"
#include "shell/window/tape_search.h"
#include "shell/window/tape_table_model.h"
#include "shell/window/tape_table_view.h"
#include "shell/window/tape_transfer.h"
#include "shell/window/tape_view.h"
#include "shell/window/tape_window_history.h"
#include "shell/window/tape_window_settings.h"
#include "shell/window/typed_keys.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "tape/tape_export.h"

namespace sumwright {

namespace {

// Puts one table in front of two sources, the running session's tape and a read-only copy loaded
// from the history, and routes commands and keys to whichever is on show. stored_ is the switch:
// null means live, and the helpers for tape, display, marks and status each test it, so copying,
// saving and printing agree with the table. Session changes, model signals and search results come
// back as callbacks that refresh the table, the find bar or the status line. The model holds
// pointers into the copy on show, so it must be pointed elsewhere before that copy is freed.
struct ActionSpec {
    const char* menu;
    const char* text;
    const char* keys; // in QKeySequence's portable text; empty for none
    // Null for a separator and for the commands MakeActions connects by name, Close and Paste,
    // whose handlers are not plain TapeWindow methods.
    void (TapeWindow::*run)();
};

// The window's commands, in menu order; a separator before each entry whose text is empty.
constexpr ActionSpec kActions[] = {
    { "&Tape", "Copy Tape", "Ctrl+Shift+C", &TapeWindow::CopyTape },
    { "&Tape", "Save Tape As...", "Ctrl+S", &TapeWindow::SaveAs },
    { "&Tape", "", "", nullptr },
    { "&Tape", "Print...", "Ctrl+P", &TapeWindow::Print },
    { "&Tape", "Print Preview...", "Ctrl+Shift+P", &TapeWindow::PrintPreview },
    { "&Tape", "", "", nullptr },
    { "&Tape", "Close", "Ctrl+W", nullptr },
    { "&Edit", "Undo", "Ctrl+Z", &TapeWindow::Undo },
    { "&Edit", "Redo", "Ctrl+Shift+Z", &TapeWindow::Redo },
    { "&Edit", "", "", nullptr },
    { "&Edit", "Copy", "Ctrl+C", &TapeWindow::Copy },
    { "&Edit", "Paste", "Ctrl+V", nullptr },
    { "&Edit", "", "", nullptr },
    // F2 is the table's own key for editing; the menu only names it.
    { "&Edit", "Edit Note\tF2", "", &TapeWindow::EditNote },
    { "&Edit", "Find...", "Ctrl+F", &TapeWindow::Find },
    { "&Edit", "Find Next", "F3", &TapeWindow::FindNext },
    { "&Edit", "Find Previous", "Shift+F3", &TapeWindow::FindPrevious },
    { "&View", "Current Tape", "Ctrl+T", &TapeWindow::Open },
    { "&History", "", "", nullptr },
};

// The size in characters of the table's font, used while no saved geometry can be restored.
constexpr int kDefaultColumns = 60;
constexpr int kDefaultRows = 38;

} // namespace

// The live tape is given to the model directly here, since ShowLive returns at once while stored_
// is null. The order of the later steps matters: the separator setting reaches the model before
// MakeActions reads it for the menu tick, and the geometry comes last, when the layout and the
// font that size the window are in place.
TapeWindow::TapeWindow(TapeWindowParts parts)
    : parts_(parts)
    , liveNotes_(parts.session)
    , liveCorrections_(parts.session)
    , model_(new TapeTableModel(this))
    , table_(new TapeTableView)
    , find_(new TapeFindBar)
    , status_(new TapeStatusLine)
    , historyList_(new HistoryList)
    , search_(std::make_unique<TapeSearch>(*model_))
    , directory_(QDir::homePath())
{
    setWindowTitle(QStringLiteral("Tape - Sumwright"));
    table_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    table_->setAccessibleName(QStringLiteral("Tape"));
    auto* tapeView = parts.keypad.tapeView();
    model_->ShowLive(parts.engine.tape(), *tapeView, *tapeView->model(), &liveNotes_, &liveCorrections_);
    model_->SetThousandsSeparator(parts.settings.ThousandsSeparator());
    table_->setModel(model_);
    MakeLayout();
    MakeActions();
    // Has to follow MakeActions, because the constructor looks up the History menu and adds its
    // entries there.
    history_ = std::make_unique<TapeWindowHistory>(*this, parts.session, parts.keeping, *historyList_);
    // The session outlives the window and the listener is not taken off again, so it holds a
    // guarded pointer: once the window is destroyed, a change in the session does nothing here.
    parts.session.AddChangeListener([guard = QPointer<TapeWindow>(this)](const TapeChange& change) {
        if (guard != nullptr)
            guard->SessionChanged(change);
    });
    // Queued: the correction resets the table, which must not happen while its editor commits.
    connect(model_, &TapeTableModel::correctionAsked, this, &TapeWindow::Correct, Qt::QueuedConnection);
    connect(table_, &TapeTableView::editRefused, this, [this](const QString& why) { Tell(why); });

    // The signal carries just the line; the reason is read from liveNotes_, which holds the
    // problem.
    connect(model_, &TapeTableModel::noteRefused, this, [this](int line) {
        const std::string why = liveNotes_.problem().value_or(std::string());
        Tell(QStringLiteral("Line %1 keeps its note: %2").arg(line).arg(ToQString(why)));
        parts_.engine.Beep();
    });
    connect(search_.get(), &TapeSearch::found, this, &TapeWindow::ShowFound);
    connect(search_.get(), &TapeSearch::notFound, this, [this] { find_->ShowOutcome(QStringLiteral("Not found")); });
    // An edited search text is looked for from the current row itself, not from the row after it
    // as in FindNext. With row 7 found for "1", typing on to "12" starts at row 7 again, so a
    // match that still holds is not skipped.
    connect(find_, &TapeFindBar::changed, this, [this] {
        const QModelIndex current = table_->currentIndex();
        StartFind(current.isValid() ? current.row() : 0, false);
    });
    connect(find_, &TapeFindBar::next, this, &TapeWindow::FindNext);
    connect(find_, &TapeFindBar::previous, this, &TapeWindow::FindPrevious);
    connect(find_, &TapeFindBar::closed, this, [this] {
        search_->Stop();
        table_->setFocus();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, &TapeWindow::ScheduleStatus);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &TapeWindow::ScheduleStatus);
    connect(model_, &QAbstractItemModel::modelReset, this, &TapeWindow::ScheduleStatus);
    // Written directly, so that the line is filled before any row signal or queued update arrives.
    UpdateStatus();

    // Nothing saved, or bytes that Qt refuses to restore, leads to the default place.
    const QByteArray geometry = parts.settings.Geometry();
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        PlaceBesideKeypad();
}

void TapeWindow::PlaceBesideKeypad()
{
    // With characters 8 pixels wide and 16 high this gives 60 * 8 = 480 by 38 * 16 = 608 pixels.
    const QFontMetrics metrics(table_->font());
    resize(metrics.averageCharWidth() * kDefaultColumns, metrics.height() * kDefaultRows);
    const QScreen* screen = parts_.keypad.screen();
    if (screen == nullptr)
        return;
    // Left of the keypad where there is room, else right of it; never off the screen.
    const QRect room = screen->availableGeometry();
    const QRect keypad = parts_.keypad.frameGeometry();
    constexpr int kGap = 8;
    // A keypad whose left edge is at 600 and a window 480 wide give 600 - 8 - 480 = 112, left of
    // the keypad. With the keypad at 300 the result is -188, off a screen that starts at 0, so the
    // right side is taken, pulled back as far as the screen's right edge demands.
    int x = keypad.left() - kGap - width();
    if (x < room.left())
        x = std::min(keypad.right() + kGap, room.right() - width());
    // The left edge wins if the window is wider than the screen. The inner max keeps the upper
    // bound of clamp from falling below the lower one when the window is taller than the screen, a
    // case in which clamp has no defined result.
    move(
        std::max(x, room.left()), std::clamp(keypad.top(), room.top(), std::max(room.top(), room.bottom() - height())));
}

// A window closed earlier is no longer visible and closeEvent has kept its geometry; this covers
// one destroyed while still open. The destructor is defined in this file because the header only
// forward-declares the classes its unique_ptr members delete.
TapeWindow::~TapeWindow()
{
    if (isVisible())
        KeepGeometry();
}

void TapeWindow::MakeLayout()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* split = new QSplitter(Qt::Horizontal, central);
    split->addWidget(historyList_);
    split->addWidget(table_);
    // Index 1 is the table: it takes the extra width when the window grows, while the list of
    // stored tapes keeps its own.
    split->setStretchFactor(1, 1);
    // Neither side can be dragged down to nothing, so hiding the list is left to the code that
    // shows it.
    split->setChildrenCollapsible(false);
    historyList_->hide();
    column->addWidget(split, 1);
    column->addWidget(find_);
    find_->hide();
    setCentralWidget(central);
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(true);
    table_->setFocus();
}

// Builds the menus from kActions, then adds what the table cannot express. An entry's menu is
// created when its name first comes up, so the order of the table is also the order in the menu
// bar.
void TapeWindow::MakeActions()
{
    std::map<QString, QMenu*> menus;
    for (const ActionSpec& entry : kActions) {
        const QString menuName = QString::fromLatin1(entry.menu);
        // A reference into the map: a new name yields a null entry, and the assignment below
        // stores the new menu there for the entries that follow.
        QMenu*& menu = menus[menuName];
        if (menu == nullptr)
            menu = menuBar()->addMenu(menuName);
        if (*entry.text == '\0') {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(entry.text));
        if (*entry.keys != '\0')
            action->setShortcut(QKeySequence(QString::fromLatin1(entry.keys), QKeySequence::PortableText));
        if (entry.run != nullptr)
            connect(action, &QAction::triggered, this, entry.run);
    }
    // Found by text, so these two strings must stay the same as in kActions.
    connect(action(QStringLiteral("Close")), &QAction::triggered, this, &QWidget::close);
    // Pasted text goes to the calculator, so the live tape is brought back first and the user sees
    // what the paste does.
    connect(action(QStringLiteral("Paste")), &QAction::triggered, this, [this] {
        ShowLive();
        parts_.transfer.Paste();
    });
    QAction* thousands = menus[QStringLiteral("&View")]->addAction(QStringLiteral("Thousands Separator"));
    thousands->setCheckable(true);
    // Set before the signal is connected, so that showing the present state does not write it back
    // to the settings.
    thousands->setChecked(model_->thousandsSeparator());
    connect(thousands, &QAction::toggled, this, &TapeWindow::SetThousandsSeparator);
}

// The title is compared as it was given to the menu bar, with its ampersand: "&View" is found,
// "View" is not.
QMenu* TapeWindow::menu(const QString& title) const
{
    for (QAction* entry : menuBar()->actions())
        if (entry->text() == title)
            return entry->menu();
    return nullptr;
}

// Does nothing when the live tape is already on show, so callers need not check. Otherwise the
// model is turned to the live tape first and the stored copy freed after it, since until then the
// model points into that copy.
void TapeWindow::ShowLive()
{
    if (stored_ == nullptr)
        return;
    auto* tapeView = parts_.keypad.tapeView();
    model_->ShowLive(parts_.engine.tape(), *tapeView, *tapeView->model(), &liveNotes_, &liveCorrections_);
    stored_.reset();
    table_->Follow();
    UpdateTitle();
    UpdateStatus();
}

// Every failure returns before the model is touched, so the tape on show stays as it was and the
// caller can report the reason.
std::optional<std::string> TapeWindow::ShowStored(std::int64_t id)
{
    History* history = parts_.keeping.history();
    if (history == nullptr)
        return "no tapes are kept";
    // The current tape has a stored id of its own; asking for that id shows the live tape, not a
    // read-only copy of it.
    if (id == parts_.session.storedId()) {
        ShowLive();
        return std::nullopt;
    }
    std::string problem;
    std::unique_ptr<StoredTapeCopy> copy = StoredTapeCopy::Load(*history, id, problem);
    if (copy == nullptr)
        return problem;
    // These pointers stay good after the move below, because moving a unique_ptr hands over
    // ownership and leaves the object at its address.
    model_->ShowStored(copy->tape, &copy->notes, &copy->corrections);
    stored_ = std::move(copy); // the model has let go of the copy shown before
    table_->Follow();
    UpdateTitle();
    UpdateStatus();
    return std::nullopt;
}

void TapeWindow::UpdateTitle()
{
    setWindowTitle(stored_ != nullptr ? QStringLiteral("Tape %1 (read-only) - Sumwright").arg(stored_->summary.id)
                                      : QStringLiteral("Tape - Sumwright"));
}

// The session reports changes to the live tape even while a stored one is on show. Note changes
// therefore reach the model only when stored_ is null; the status line and the history list may be
// refreshed in either case.
void TapeWindow::SessionChanged(const TapeChange& change)
{
    switch (change.kind) {
    case TapeChange::Kind::Lines: ScheduleStatus(); return;
    case TapeChange::Kind::Note:
        if (stored_ == nullptr)
            model_->NoteChanged(change.line);
        return;
    case TapeChange::Kind::Recalculated:
        ScheduleStatus();
        Tell(change.changedLines == 1 ? QStringLiteral("1 line changed")
                                      : QStringLiteral("%1 lines changed").arg(change.changedLines));
        return;
    case TapeChange::Kind::Name: history_->Refresh(); return;
    case TapeChange::Kind::Replaced:
        if (stored_ == nullptr)
            model_->NotesChanged();
        ScheduleStatus();
        history_->Refresh();
        return;
    }
}

// Acts on the running session, whichever tape is on show. A step that fails without giving a
// reason passes silently; a message appears only when there is one.
void TapeWindow::Undo()
{
    std::string problem;
    if (!parts_.keeping.Step(false, &problem) && !problem.empty())
        Tell(QStringLiteral("Cannot undo: %1").arg(ToQString(problem)));
}

void TapeWindow::Redo()
{
    std::string problem;
    if (!parts_.keeping.Step(true, &problem) && !problem.empty())
        Tell(QStringLiteral("Cannot redo: %1").arg(ToQString(problem)));
}

// A null op means that no operator was typed and reaches the correction as nullopt; an empty but
// non-null op was typed and is refused. The size is counted in UTF-8 bytes, so "++" is refused,
// and so is a single multiplication sign, which takes two bytes.
void TapeWindow::Correct(int line, const QString& number, const QString& op)
{
    // The call arrives through a queued connection, so a stored tape may have come on show since
    // the cell was edited.
    if (stored_ != nullptr)
        return;
    // Taken before the correction resets the table. Afterwards this index no longer belongs to the
    // model's contents, but its row and column can still be read to make a fresh one.
    const QModelIndex current = table_->currentIndex();
    const std::string typedOp = op.isNull() ? std::string() : ToUtf8(op);
    std::optional<std::string> problem;
    if (!op.isNull() && typedOp.size() != 1)
        problem = "an operator is one of + - * / %";
    else
        problem = liveCorrections_.Correct(
            line, ToUtf8(number), op.isNull() ? std::nullopt : std::optional(typedOp.front()));
    if (problem) {
        Tell(QStringLiteral("Line %1 stays as it was: %2").arg(line).arg(ToQString(*problem)));
        parts_.engine.Beep();
        return;
    }
    // The table was made again: the cell that was edited stays the current one, and in view.
    const QModelIndex again = model_->index(current.row(), current.column());
    table_->setCurrentIndex(again);
    table_->scrollTo(again);
}

void TapeWindow::EditNote()
{
    const QModelIndex current = table_->currentIndex();
    // With no current cell the last committed line is meant. The in-progress row comes last, so
    // with 5 rows, 0 to 4, that is row 3.
    const int row = current.isValid() ? current.row() : model_->rowCount() - 2;
    const QModelIndex note = model_->index(row, TapeTableModel::NoteColumn);
    if (!(model_->flags(note) & Qt::ItemIsEditable)) {
        parts_.engine.Beep();
        return;
    }
    table_->setCurrentIndex(note);
    table_->edit(note);
}

void TapeWindow::Tell(const QString& message)
{
    // The message goes away by itself after 5000 milliseconds.
    statusBar()->showMessage(message, 5000);
}

// Looks through the menus in order and one level deep, so entries of a submenu are not found. The
// whole text counts, including a tab and key name where the entry has one, as "Edit Note\tF2"
// does.
QAction* TapeWindow::action(const QString& text) const
{
    for (QAction* menu : menuBar()->actions())
        for (QAction* item : menu->menu()->actions())
            if (item->text() == text)
                return item;
    return nullptr;
}

void TapeWindow::Open()
{
    ShowLive();
    show();
    raise();
    activateWindow();
    table_->setFocus();
}

const Tape& TapeWindow::shownTape() const
{
    return *model_->tape();
}

std::string TapeWindow::shownDisplay() const
{
    return stored_ != nullptr ? stored_->display.Text() : parts_.engine.display().Text();
}

const LineMarks& TapeWindow::shownMarks() const
{
    // The cast gives both branches one type, so the result refers to the document or the session
    // itself and not to a temporary that would be gone on return.
    return stored_ != nullptr ? static_cast<const LineMarks&>(stored_->document) : parts_.session;
}

// LineNumber gives 0 for a row that is not a committed line, and such a row contributes just its
// number column. For a committed line an empty mark or note adds nothing, not even its blanks:
// line text "12.00 +" with no mark and the note "rent" becomes "12.00 +  rent".
std::string TapeWindow::RowsText(const std::vector<int>& rows) const
{
    std::string text;
    for (const int row : rows) {
        const int line = model_->LineNumber(row);
        if (line != 0) {
            text.append(shownTape().line(row));
            // As the tape is printed: the audit mark, then the note, each two blanks apart.
            for (const int column : { TapeTableModel::WasColumn, TapeTableModel::NoteColumn }) {
                if (const std::string mark = model_->ColumnText(row, column); !mark.empty())
                    text.append("  ").append(mark);
            }
        } else {
            text.append(model_->ColumnText(row, TapeTableModel::NumberColumn));
        }
        text.push_back('\n');
    }
    return text;
}

void TapeWindow::Copy()
{
    const std::vector<int> rows = table_->SelectedRows();
    if (rows.empty()) {
        // The transfer object serves the calculator's own display; a stored tape has its own,
        // which is put on the clipboard here.
        if (stored_ == nullptr)
            parts_.transfer.CopyDisplay();
        else
            QGuiApplication::clipboard()->setText(ToQString(shownDisplay()));
        return;
    }
    QGuiApplication::clipboard()->setText(ToQString(RowsText(rows)));
}

void TapeWindow::CopyTape()
{
    QGuiApplication::clipboard()->setText(ToQString(TapeText(shownTape(), shownDisplay(), shownMarks())));
}

void TapeWindow::SaveAs()
{
    // One dialog at a time. The guarded pointer turns null when the closed dialog deletes itself,
    // and the command works again.
    if (saveDialog_ != nullptr)
        return;
    static constexpr const char* kTextFilter = "Text files (*.txt)";
    static constexpr const char* kCsvFilter = "CSV files (*.csv)";
    auto* dialog = new QFileDialog(this, QStringLiteral("Save Tape As"), directory_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters({ QString::fromLatin1(kTextFilter), QString::fromLatin1(kCsvFilter) });
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    // Save sees only the path and picks the format from its name, so the suffix has to follow the
    // chosen filter: "tape" typed under the CSV filter is completed to "tape.csv" and written as
    // CSV.
    connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        dialog->setDefaultSuffix(filter == QLatin1String(kCsvFilter) ? QStringLiteral("csv") : QStringLiteral("txt"));
    });
    dialog->selectFile(QStringLiteral("tape"));
    connect(dialog, &QFileDialog::fileSelected, this, &TapeWindow::Save);
    saveDialog_ = dialog;
    dialog->open();
}

void TapeWindow::Save(const QString& path)
{
    const Tape& tape = shownTape();
    const std::string content
        = IsCsvName(path) ? TapeCsv(tape, shownMarks()) : TapeText(tape, shownDisplay(), shownMarks());
    const std::optional<QString> failure = WriteWholeFile(path, content);
    if (!failure) {
        // Remembered only after a successful write, so a folder that failed is not offered next
        // time.
        directory_ = QFileInfo(path).absolutePath();
        return;
    }
    // Both texts go into one arg call, which replaces the markers in a single pass; a path that
    // itself contains "%2" is left as it is.
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Save Tape"),
        QStringLiteral("The tape could not be saved to %1: %2").arg(QDir::toNativeSeparators(path), *failure),
        QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

void TapeWindow::Print()
{
    // A stored copy carries its own print dialog, so the program's dialog stays with the live
    // tape.
    if (stored_ != nullptr)
        stored_->print.Open();
    else
        parts_.print.Open();
}

void TapeWindow::PrintPreview()
{
    if (preview_ != nullptr)
        return;
    preview_ = ShowPrintPreview(
        this, shownTape(), shownMarks(), [this] { return shownDisplay(); }, [this] { Print(); });
}

void TapeWindow::Find()
{
    find_->Open();
}

void TapeWindow::StartFind(int from, bool backwards)
{
    // Cleared before the search starts, so that an old "Not found" does not linger and a result
    // reported during Start is not wiped.
    find_->ShowOutcome({});
    search_->Start(find_->text(), from, backwards);
}

void TapeWindow::FindNext()
{
    if (find_->text().isEmpty()) {
        Find();
        return;
    }
    const QModelIndex current = table_->currentIndex();
    // One row past the current one, so that repeating the command moves on: a match on row 7 makes
    // the next search start at row 8. With no current cell it starts at the top.
    StartFind(current.isValid() ? current.row() + 1 : 0, false);
}

void TapeWindow::FindPrevious()
{
    if (find_->text().isEmpty()) {
        Find();
        return;
    }
    const QModelIndex current = table_->currentIndex();
    StartFind(current.isValid() ? current.row() - 1 : model_->rowCount() - 1, true);
}

void TapeWindow::ShowFound(int row)
{
    find_->ShowOutcome({});
    const QModelIndex found = model_->index(row, TapeTableModel::NumberColumn);
    // The match becomes the current cell as well as the selected row, because FindNext and
    // FindPrevious count from the current cell and Copy takes the selected rows.
    table_->selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table_->scrollTo(found, QAbstractItemView::PositionAtCenter);
}

void TapeWindow::SetThousandsSeparator(bool on)
{
    model_->SetThousandsSeparator(on);
    parts_.settings.SetThousandsSeparator(on);
}

// Document and engine are taken from the same side, so a stored tape's grand total is formatted by
// the engine that came with its copy and not by the running one.
TapeStatus TapeWindow::Status() const
{
    const TapeDocument& document = stored_ != nullptr ? stored_->document : parts_.session.document();
    const Engine& engine = stored_ != nullptr ? stored_->engine : parts_.engine;
    return { document.entriesSinceTotal(), shownDisplay(), engine.FormatTotal(document.grandTotal()) };
}

void TapeWindow::ScheduleStatus()
{
    // A key adds and removes rows several times; the status line is written once after them.
    if (statusQueued_)
        return;
    statusQueued_ = true;
    // Three row signals from one key find the flag set after the first and lead to a single
    // update. The flag is cleared before the update, so a change made during it can queue another;
    // with the window as context, a pending call is dropped if the window is destroyed.
    QMetaObject::invokeMethod(
        this,
        [this] {
            statusQueued_ = false;
            UpdateStatus();
        },
        Qt::QueuedConnection);
}

void TapeWindow::UpdateStatus()
{
    status_->Show(Status());
}

// A key that yields no characters for the calculator goes on to the base class. The others end
// here, with Escape handled apart because it must not reach the calculator.
void TapeWindow::keyPressEvent(QKeyEvent* event)
{
    const std::u32string typed = TypedCharacters(*event);
    if (typed.empty()) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    if (typed == U"\x1b") {
        // Escape never clears here: it closes the find bar, else lets go of the selection.
        if (find_->isVisible()) {
            find_->hide();
            search_->Stop();
            table_->setFocus();
        } else {
            table_->clearSelection();
        }
        return;
    }
    // A key for the calculator brings the current tape back into view.
    ShowLive();
    parts_.keypad.TypeCharacters(typed);
}

// The geometry is kept while the window is still open, and the search is stopped so that it does
// not run on behind a closed window.
void TapeWindow::closeEvent(QCloseEvent* event)
{
    KeepGeometry();
    search_->Stop();
    event->accept();
}

void TapeWindow::KeepGeometry()
{
    parts_.settings.SetGeometry(saveGeometry());
}

} // namespace sumwright
