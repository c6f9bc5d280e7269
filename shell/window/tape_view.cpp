// TapeView: rows at fixed heights, painted only where visible, scrolled one row at a time.
#include "shell/window/tape_view.h"

#include "qt_text/qt_text.h"
#include "shell/window/tape_accessible.h"

#include <QAccessible>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace sumwright {

// Shows the tape as a plain list of equal-height lines that takes no focus and opens no editors;
// the selected line is set by the program through Select. The text and the selected index live in
// model_, and the view mirrors them in its selection model and scroll position. Insertions,
// removals and resets go through RowsChanged to geometry_, and scrollTo applies what is pending
// before it moves. Removals are taken from the model's rowsRemoved signal, when the row count is
// already the new one. During a bulk change, selecting and announcing are held back, and
// EndBulkChange then shows the final selection.
TapeView::TapeView(QWidget* parent)
    : QAbstractItemView(parent)
    , charWidth_(QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0')))
    , rowHeight_(fontMetrics().height())
{
    QAccessible::installFactory(&TapeAccessibleFactory);
    setModel(&model_);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setTextElideMode(Qt::ElideNone);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this,
        [this](const QModelIndex&, int first, int) { RowsChanged(first); });
}

int TapeView::Add(std::string_view text)
{
    model_.Insert(Count(), text);
    return Count() - 1;
}

// The model is refilled with no selection (-1), and Select then sets it, so that highlighting and
// scrolling happen in one place.
void TapeView::Refill(int count, const std::function<std::string_view(int)>& item, int selected)
{
    model_.Refill(count, item, -1);
    Select(selected);
}

// Stores the index in the model first and then brings the view into line with it. The index is
// read back through Selection(), and a negative one clears the highlight without scrolling.
void TapeView::Select(int index)
{
    model_.Select(index);
    if (model_.inBulkChange())
        return; // shown at the end of the change
    const int selected = Selection();
    if (selected < 0) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex item = model_.index(selected);
    selectionModel()->select(item, QItemSelectionModel::ClearAndSelect);
    // The line being typed, the tape's last item, shows below the selected one where both fit.
    scrollTo(model_.index(Count() - 1));
    // The order matters, as the second scroll wins. With 100 items and 10 visible rows the first
    // goes to top row 90; item 95 is then already in view and nothing moves, while item 50 becomes
    // the top row and the last line drops out of view.
    scrollTo(item);
}

// The model must leave the bulk change first, or Select would return before it touched the view.
void TapeView::EndBulkChange()
{
    model_.EndBulkChange();
    Select(Selection());
}

// Does its work only while an assistive tool is active, and gives up quietly if the view or the
// row has no accessible object.
void TapeView::AnnounceLine(int row)
{
    // A replayed tape is not news: only lines committed as they are typed are announced.
    if (!QAccessible::isActive() || model_.inBulkChange())
        return;
    QAccessibleInterface* tape = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface* line = tape != nullptr ? tape->child(row) : nullptr;
    if (line == nullptr)
        return;
    // Over AT-SPI these become the tape's children-changed:add and the line's showing state, with
    // the line's text as its name.
    QAccessibleEvent created(line, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&created);
    QAccessibleEvent shown(line, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

int TapeView::topRow() const
{
    return verticalScrollBar()->value();
}

int TapeView::visibleRows() const
{
    // Whole rows only, and at least 1 so that a very low view still has a usable page step.
    return std::max(1, viewport()->height() / rowHeight());
}

QRect TapeView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != &model_)
        return {};
    const int h = rowHeight();
    // A row is as wide as the widest text or the viewport, whichever is larger, so a highlight
    // reaches the right edge at any scroll position. With content 500 wide, a viewport of 300 and
    // an offset of 120, it runs from x -120 for 500 pixels.
    return { -horizontalOffset(), (index.row() - topRow()) * h, std::max(contentWidth(), viewport()->width()), h };
}

void TapeView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    // With 20 visible rows and a row just added to 100, the bar's old maximum of 80 would stop the
    // view one row short of the new last line.
    ApplyPendingGeometry();
    const int row = index.row();
    const int rows = visibleRows();
    int top = topRow();
    switch (hint) {
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + rows)
            top = row - rows + 1;
        break;
    case PositionAtTop: top = row; break;
    case PositionAtBottom: top = row - rows + 1; break;
    case PositionAtCenter: top = row - rows / 2; break;
    }
    verticalScrollBar()->setValue(top);
}

QModelIndex TapeView::indexAt(const QPoint& point) const
{
    // Tested before the division, which would round a small negative y to the top row. The x
    // position plays no part, since a row fills the whole width.
    if (point.y() < 0)
        return {};
    const int row = topRow() + point.y() / rowHeight();
    return row < model_.rowCount() ? model_.index(row) : QModelIndex();
}

void TapeView::reset()
{
    QAbstractItemView::reset();
    RowsChanged(0);
}

QModelIndex TapeView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    return currentIndex(); // the view never has the keyboard focus
}

int TapeView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int TapeView::verticalOffset() const
{
    return topRow() * rowHeight();
}

bool TapeView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void TapeView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const int last = model_.rowCount() - 1;
    // An empty tape makes last -1; the inner max keeps the upper bound from falling below the
    // lower one, which std::clamp does not allow. The test below then selects nothing.
    const int first = std::clamp(topRow() + rect.top() / rowHeight(), 0, std::max(last, 0));
    const int end = std::clamp(topRow() + rect.bottom() / rowHeight(), 0, std::max(last, 0));
    if (last >= 0)
        selectionModel()->select(QItemSelection(model_.index(first), model_.index(end)), command);
}

QRegion TapeView::visualRegionForSelection(const QItemSelection& selection) const
{
    const int top = topRow();
    // Includes the row that may be cut off at the bottom; longer ranges are trimmed to what is in
    // view, so their length does not matter.
    const int bottom = top + visibleRows();
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first <= last)
            region += visualRect(model_.index(first)).united(visualRect(model_.index(last)));
    }
    return region;
}

void TapeView::paintEvent(QPaintEvent* event)
{
    // Drawn directly rather than through an item delegate: a key repaints one or two rows, and
    // the delegate's per-row layout would cost more than the rest of the key.
    QPainter painter(viewport());
    painter.setFont(font());
    const QPalette::ColorGroup group = isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    const int h = rowHeight();
    const int margin = textMargin();
    const QRect dirty = event->rect();
    // Turns the dirty rectangle into rows: with top row 30 and 20-pixel rows, y 20 to 59 gives
    // rows 31 and 32. On an empty tape last is -1 and nothing is drawn.
    const int first = topRow() + std::max(dirty.top(), 0) / h;
    const int last = std::min(model_.rowCount() - 1, topRow() + dirty.bottom() / h);
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model_.index(row);
        const QRect rect = visualRect(index);
        const bool selected = selectionModel()->isSelected(index);
        if (selected)
            painter.fillRect(rect, palette().brush(group, QPalette::Highlight));
        painter.setPen(palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        // The text is read straight from the model's items and not through data().
        const std::string text = model_.items().Text(row);
        painter.drawText(rect.adjusted(margin, 0, -margin, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            ToQString(text));
    }
}

// Sets the vertical range in rows and the horizontal one in pixels. It does not move to the end by
// itself; following the last line is left to Select.
void TapeView::updateGeometries()
{
    geometry_.Done();
    const int rows = visibleRows();
    verticalScrollBar()->setRange(0, std::max(0, model_.rowCount() - rows));
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setSingleStep(1);
    const int width = viewport()->width();
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth() - width));
    horizontalScrollBar()->setPageStep(width);
    // Rounded up, so that one step is never less than a character.
    horizontalScrollBar()->setSingleStep(static_cast<int>(std::ceil(charWidth_)));
    QAbstractItemView::updateGeometries();
}

void TapeView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    RowsChanged(start);
}

int TapeView::contentWidth() const
{
    // Takes the widest item's length in characters instead of measuring texts, which fits a
    // fixed-pitch font. 40 characters of 8.4 pixels with a margin of 3 give 336 + 6 = 342;
    // rounding up keeps a fraction of a pixel from being cut off.
    return static_cast<int>(std::ceil(model_.widestItem() * charWidth_)) + 2 * textMargin();
}

void TapeView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        // Renewed before the base class handles the event, since contentWidth and the row
        // positions are computed from these two values.
        charWidth_ = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0'));
        rowHeight_ = fontMetrics().height();
    }
    QAbstractItemView::changeEvent(event);
}

int TapeView::textMargin() const
{
    // The margin Qt's own item views leave on each side of a row's text.
    return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
}

void TapeView::RowsChanged(int first)
{
    geometry_.RowsChanged(*viewport(), first, topRow(), rowHeight());
}

void TapeView::ApplyPendingGeometry()
{
    // Brings the scroll ranges up to date now for a caller about to set a scroll position.
    geometry_.ApplyPending();
}

} // namespace sumwright
