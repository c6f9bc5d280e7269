// HistoryList: a tree of stored tapes and a row of buttons under it.
#include "shell/window/history_list.h"

#include "qt_text/qt_text.h"

#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace sumwright {

namespace {

// Fills a tree with one row per tape and turns keys, clicks and buttons into signals that carry a
// tape's id; no stored tape is changed here. Each row keeps its id and whether the tape has ended
// as item data in column 0, and the button states and requests are worked out from that and
// current_. The rows are a snapshot, so Show must run again after the stored tapes change.
constexpr int kIdRole = Qt::UserRole;
constexpr int kEndedRole = Qt::UserRole + 1; // false while a running program holds the tape

QString When(std::int64_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

HistoryList::HistoryList(QWidget* parent)
    : QWidget(parent)
    , list_(new QTreeWidget(this))
    , view_(new QPushButton(QStringLiteral("&View"), this))
    , reopen_(new QPushButton(QStringLiteral("&Reopen"), this))
    , rename_(new QPushButton(QStringLiteral("Re&name..."), this))
    , delete_(new QPushButton(QStringLiteral("&Delete..."), this))
{
    auto* label = new QLabel(QStringLiteral("Stored &tapes:"), this);
    label->setBuddy(list_);
    list_->setAccessibleName(QStringLiteral("Stored tapes"));
    list_->setHeaderLabels(
        { QStringLiteral("Tape"), QStringLiteral("Started"), QStringLiteral("Lines"), QStringLiteral("Name") });
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->header()->setStretchLastSection(true);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : { view_, reopen_, rename_, delete_ }) {
        // In a dialog an auto-default button could take Enter, which here belongs to the list.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(label);
    column->addWidget(list_, 1);
    column->addLayout(buttons);
    connect(list_, &QTreeWidget::itemActivated, this, [this] { Request(&HistoryList::viewRequested); });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &HistoryList::SelectionChanged);
    connect(view_, &QPushButton::clicked, this, [this] { Request(&HistoryList::viewRequested); });
    connect(reopen_, &QPushButton::clicked, this, [this] { Request(&HistoryList::reopenRequested); });
    connect(rename_, &QPushButton::clicked, this, [this] { Request(&HistoryList::renameRequested); });
    connect(delete_, &QPushButton::clicked, this, [this] { Request(&HistoryList::deleteRequested); });
    // No row exists yet, so this disables all four buttons.
    SelectionChanged();
}

// The current mark wins over the in-use one: tape 7 with current 7 reads "Tape 7 (current)" even
// if it has not ended. An ended tape that is not current gets no suffix.
QString HistoryList::Caption(const TapeSummary& tape, std::int64_t current)
{
    QString caption = QStringLiteral("Tape %1").arg(tape.id);
    if (tape.id == current)
        caption += QStringLiteral(" (current)");
    else if (!tape.ended)
        caption += QStringLiteral(" (in use)");
    return caption;
}

void HistoryList::Show(std::vector<TapeSummary> tapes, std::int64_t current)
{
    // Taken before clear() destroys the rows, so that the same tape can be chosen again
    // afterwards.
    const std::optional<std::int64_t> selected = selectedId();
    current_ = current;
    std::stable_sort(tapes.begin(), tapes.end(), [](const TapeSummary& a, const TapeSummary& b) {
        // Equal start times fall back to the higher id first: ids 4 and 9 are listed as 9, 4.
        return a.started != b.started ? a.started > b.started : a.id > b.id;
    });
    list_->clear();
    for (const TapeSummary& tape : tapes) {
        auto* item = new QTreeWidgetItem(list_,
            { Caption(tape, current), When(tape.started), QString::number(tape.lineCount), ToQString(tape.name) });
        item->setData(0, kIdRole, QVariant::fromValue<qint64>(tape.id));
        item->setData(0, kEndedRole, tape.ended.has_value());
    }
    for (int column = 0; column < 3; ++column)
        list_->resizeColumnToContents(column);
    if (selected)
        Select(*selected);
    // If the tape chosen before is no longer listed, Select finds nothing and the newest row is
    // taken instead.
    if (list_->currentItem() == nullptr && list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
    // The buttons also depend on current_ and the ended flag, whose changes raise no selection
    // signal.
    SelectionChanged();
}

std::optional<std::int64_t> HistoryList::selectedId() const
{
    const QTreeWidgetItem* item = list_->currentItem();
    if (item == nullptr)
        return std::nullopt;
    return item->data(0, kIdRole).value<qint64>();
}

void HistoryList::Select(std::int64_t id)
{
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->data(0, kIdRole).value<qint64>() == id)
            list_->setCurrentItem(list_->topLevelItem(i));
}

// Viewing needs only a row and renaming the current tape; reopening and deleting need an ended
// tape that is not the current one.
void HistoryList::SelectionChanged()
{
    const QTreeWidgetItem* item = list_->currentItem();
    const bool any = item != nullptr;
    const bool current = any && item->data(0, kIdRole).value<qint64>() == current_;
    const bool ended = any && item->data(0, kEndedRole).toBool();
    view_->setEnabled(any);
    reopen_->setEnabled(any && !current && ended);
    rename_->setEnabled(current);
    delete_->setEnabled(any && !current && ended);
}

// Taking the signal as a member pointer lets one function serve buttons, keys and row activation.
// With no row chosen, nothing is emitted.
void HistoryList::Request(void (HistoryList::*signal)(qint64))
{
    if (const std::optional<std::int64_t> id = selectedId())
        emit(this->*signal)(*id);
}

void HistoryList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
        // Testing the button holds the key to the same rules as a click. When it is disabled the
        // key does nothing, yet still counts as handled.
        if (delete_->isEnabled())
            Request(&HistoryList::deleteRequested);
        return;
    case Qt::Key_F2:
        if (rename_->isEnabled())
            Request(&HistoryList::renameRequested);
        return;
    case Qt::Key_Escape: emit closed(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: return; // the list took it as choosing a tape; it types nothing
    default: QWidget::keyPressEvent(event);
    }
}

} // namespace sumwright
