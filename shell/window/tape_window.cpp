// TapeWindow: the table, find bar and status line; its menus; the keys it passes to the calculator.
#include "shell/window/tape_window.h"

#include "shell/window/keypad_window.h"
#include "shell/window/tape_file.h"
#include "shell/window/tape_find_bar.h"
#include "shell/window/tape_print_dialog.h"
#include "shell/window/tape_print_preview.h"
#include "shell/window/tape_search.h"
#include "shell/window/tape_table_model.h"
#include "shell/window/tape_table_view.h"
#include "shell/window/tape_transfer.h"
#include "shell/window/tape_view.h"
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
#include <QStatusBar>
#include <QVBoxLayout>

#include "tape/tape_export.h"

namespace sumwright {

namespace {

struct ActionSpec {
    const char* menu;
    const char* text;
    const char* keys; // in QKeySequence's portable text; empty for none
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
    { "&Edit", "Copy", "Ctrl+C", &TapeWindow::Copy },
    { "&Edit", "Paste", "Ctrl+V", nullptr },
    { "&Edit", "", "", nullptr },
    { "&Edit", "Find...", "Ctrl+F", &TapeWindow::Find },
    { "&Edit", "Find Next", "F3", &TapeWindow::FindNext },
    { "&Edit", "Find Previous", "Shift+F3", &TapeWindow::FindPrevious },
    { "&View", "Current Tape", "Ctrl+T", &TapeWindow::Open },
};

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kDefaultColumns = 60;
constexpr int kDefaultRows = 30;

} // namespace

TapeWindow::TapeWindow(TapeWindowParts parts)
    : parts_(parts)
    , model_(new TapeTableModel(this))
    , table_(new TapeTableView)
    , find_(new TapeFindBar)
    , status_(new TapeStatusLine)
    , search_(std::make_unique<TapeSearch>(*model_))
    , directory_(QDir::homePath())
{
    setWindowTitle(QStringLiteral("Tape - Sumwright"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    table_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    table_->setAccessibleName(QStringLiteral("Tape"));
    auto* tapeView = parts.keypad.tapeView();
    model_->ShowLive(parts.engine.tape(), *tapeView, *tapeView->model(), nullptr);
    model_->SetThousandsSeparator(parts.settings.ThousandsSeparator());
    table_->setModel(model_);
    MakeLayout();
    MakeActions();

    connect(search_.get(), &TapeSearch::found, this, &TapeWindow::ShowFound);
    connect(search_.get(), &TapeSearch::notFound, this, [this] { find_->ShowOutcome(QStringLiteral("Not found")); });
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
    UpdateStatus();

    const QByteArray geometry = parts.settings.Geometry();
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        const QFontMetrics metrics(table_->font());
        resize(metrics.averageCharWidth() * kDefaultColumns, metrics.height() * kDefaultRows);
    }
}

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
    column->addWidget(table_, 1);
    column->addWidget(find_);
    find_->hide();
    setCentralWidget(central);
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(true);
    table_->setFocus();
}

void TapeWindow::MakeActions()
{
    std::map<QString, QMenu*> menus;
    for (const ActionSpec& spec : kActions) {
        const QString menuName = QString::fromLatin1(spec.menu);
        QMenu*& menu = menus[menuName];
        if (menu == nullptr)
            menu = menuBar()->addMenu(menuName);
        if (*spec.text == '\0') {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(spec.text));
        if (*spec.keys != '\0')
            action->setShortcut(QKeySequence(QString::fromLatin1(spec.keys), QKeySequence::PortableText));
        if (spec.run != nullptr)
            connect(action, &QAction::triggered, this, spec.run);
    }
    connect(action(QStringLiteral("Close")), &QAction::triggered, this, &QWidget::close);
    connect(action(QStringLiteral("Paste")), &QAction::triggered, this, [this] {
        Open();
        parts_.transfer.Paste();
    });
    QAction* thousands = menus[QStringLiteral("&View")]->addAction(QStringLiteral("Thousands Separator"));
    thousands->setCheckable(true);
    thousands->setChecked(model_->thousandsSeparator());
    connect(thousands, &QAction::toggled, this, &TapeWindow::SetThousandsSeparator);
}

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
    return parts_.engine.display().Text();
}

std::string TapeWindow::RowsText(const std::vector<int>& rows) const
{
    std::string text;
    for (const int row : rows) {
        const int line = model_->LineNumber(row);
        if (line != 0) {
            text.append(shownTape().line(row));
            if (const std::string note = model_->Note(row); !note.empty())
                text.append("  ").append(note);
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
        parts_.transfer.CopyDisplay();
        return;
    }
    QGuiApplication::clipboard()->setText(FromUtf8(RowsText(rows)));
}

void TapeWindow::CopyTape()
{
    QGuiApplication::clipboard()->setText(FromUtf8(TapeText(shownTape(), shownDisplay())));
}

void TapeWindow::SaveAs()
{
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
    const std::string content = IsCsvName(path) ? TapeCsv(tape) : TapeText(tape, shownDisplay());
    const std::optional<QString> failure = WriteWholeFile(path, content);
    if (!failure) {
        directory_ = QFileInfo(path).absolutePath();
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Save Tape"),
        QStringLiteral("The tape could not be saved to %1: %2").arg(QDir::toNativeSeparators(path), *failure),
        QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

void TapeWindow::Print()
{
    parts_.print.Open();
}

void TapeWindow::PrintPreview()
{
    if (preview_ != nullptr)
        return;
    preview_ = ShowPrintPreview(this, shownTape(), [this] { return shownDisplay(); });
}

void TapeWindow::Find()
{
    find_->Open();
}

void TapeWindow::StartFind(int from, bool backwards)
{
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
    table_->selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table_->scrollTo(found, QAbstractItemView::PositionAtCenter);
}

void TapeWindow::SetThousandsSeparator(bool on)
{
    model_->SetThousandsSeparator(on);
    parts_.settings.SetThousandsSeparator(on);
}

TapeStatus TapeWindow::Status() const
{
    TapeStatus status;
    status.total = parts_.engine.display().Text();
    return status;
}

void TapeWindow::ScheduleStatus()
{
    // A key adds and removes rows several times; the status line is written once after them.
    if (statusQueued_)
        return;
    statusQueued_ = true;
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
    parts_.keypad.TypeCharacters(typed);
}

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
