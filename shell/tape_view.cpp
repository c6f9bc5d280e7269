// TapeView: rows at fixed heights, painted only where visible, scrolled one row at a time.
#include "shell/tape_view.h"

#include "shell/tape_accessible.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace sumwright {

TapeView::TapeView(QWidget* parent) : QAbstractItemView(parent)
{
    QAccessible::installFactory(&TapeAccessibleFactory);
    setModel(&model_);
    // This stops the user's clicks and drags from selecting. Select() still works because it goes
    // to the selection model directly.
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
    // The base class has a virtual handler for inserted rows but only one called before rows are
    // removed. The scroll ranges need the count after the removal, hence the signal.
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, &TapeView::RowsChanged);
}

// Appends behind the last row and returns the new row's index: with three rows present, the text
// goes in at 3 and 3 is returned.
int TapeView::Add(std::string_view text)
{
    model_.Insert(Count(), text);
    return Count() - 1;
}

void TapeView::Select(int index)
{
    model_.Select(index);
    // The selection is read back from the model, not taken from `index`, so the view highlights
    // what the model settled on. A negative value means no line is selected.
    const int selected = Selection();
    if (selected < 0) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex item = model_.index(selected);
    selectionModel()->select(item, QItemSelectionModel::ClearAndSelect);
    scrollTo(item);
}

void TapeView::AnnounceLine(int row)
{
    // With no assistive technology listening, the accessible objects need not be built for each
    // line.
    if (!QAccessible::isActive())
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

// The vertical scroll bar counts rows, not pixels. Painting, hit testing and scrolling all start
// from this value, so a row is never cut off at the top.
int TapeView::topRow() const
{
    return verticalScrollBar()->value();
}

int TapeView::visibleRows() const
{
    // Counts whole rows only: 105 pixels at 20 a row give 5. The minimum of 1 keeps the page step
    // and the scrolling sums usable in a viewport lower than one row.
    return std::max(1, viewport()->height() / rowHeight());
}

QRect TapeView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != &model_)
        return {};
    const int h = rowHeight();
    // Viewport coordinates: with row 10 on top and rows 20 high, row 12 starts at y 40 and row 9
    // at -20. The width is at least the viewport's, so a highlight reaches the right edge even
    // behind short text.
    return {-horizontalOffset(), (index.row() - topRow()) * h, std::max(contentWidth(), viewport()->width()), h};
}

void TapeView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    const int rows = visibleRows();
    int top = topRow();
    switch (hint) {
    case EnsureVisible:
        // Moves as little as possible. With top 10 and 5 rows showing, row 12 changes nothing, row
        // 8 becomes the top, and row 15 makes the top 11, which puts it on the last full line.
        if (row < top)
            top = row;
        else if (row >= top + rows)
            top = row - rows + 1;
        break;
    case PositionAtTop: top = row; break;
    case PositionAtBottom: top = row - rows + 1; break;
    case PositionAtCenter: top = row - rows / 2; break;
    }
    // The scroll bar clamps to its range, so a negative top, as when centring row 0, becomes 0.
    verticalScrollBar()->setValue(top);
}

QModelIndex TapeView::indexAt(const QPoint& point) const
{
    // Integer division rounds towards zero, so without this test a point just above the viewport
    // would hit the top row.
    if (point.y() < 0)
        return {};
    const int row = topRow() + point.y() / rowHeight();
    return row < model_.rowCount() ? model_.index(row) : QModelIndex();
}

void TapeView::reset()
{
    QAbstractItemView::reset();
    RowsChanged();
}

QModelIndex TapeView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    return currentIndex(); // the view never has the keyboard focus
}

int TapeView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

// In pixels, as the base class expects, although the scroll bar itself counts rows.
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
    // The inner max keeps the upper bound at 0 for an empty tape; std::clamp with an upper bound
    // of -1 below the lower bound 0 would be undefined.
    const int first = std::clamp(topRow() + rect.top() / rowHeight(), 0, std::max(last, 0));
    const int end = std::clamp(topRow() + rect.bottom() / rowHeight(), 0, std::max(last, 0));
    if (last >= 0)
        selectionModel()->select(QItemSelection(model_.index(first), model_.index(end)), command);
}

QRegion TapeView::visualRegionForSelection(const QItemSelection& selection) const
{
    const int top = topRow();
    // One past the last whole row, and used as an inclusive bound below, so a row partly visible
    // at the bottom is covered too.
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
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    // Each row starts again from this state; otherwise the selected flag would carry over to the
    // rows painted after it.
    const QStyle::State base = option.state;
    const int h = rowHeight();
    const QRect dirty = event->rect();
    // Only rows touching the dirty area are painted. With row 10 on top and rows 20 high, a dirty
    // area from y 45 to 84 paints rows 12 to 14.
    const int first = topRow() + std::max(dirty.top(), 0) / h;
    const int last = std::min(model_.rowCount() - 1, topRow() + dirty.bottom() / h);
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model_.index(row);
        option.rect = visualRect(index);
        option.state = base;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        itemDelegate()->paint(&painter, option, index);
    }
}

void TapeView::updateGeometries()
{
    const int rows = visibleRows();
    // The largest top row leaves the last page full: 30 rows with 8 visible give a maximum of 22.
    // A tape that fits gets the range 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, model_.rowCount() - rows));
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setSingleStep(1);
    const int width = viewport()->width();
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth() - width));
    horizontalScrollBar()->setPageStep(width);
    horizontalScrollBar()->setSingleStep(fontMetrics().horizontalAdvance(QLatin1Char('0')));
    QAbstractItemView::updateGeometries();
}

void TapeView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    RowsChanged();
}

int TapeView::contentWidth() const
{
    // The widest item counts as that many zeros, which saves measuring every row but is exact only
    // where characters are as wide as a digit.
    return fontMetrics().horizontalAdvance(QString(model_.widestItem(), QLatin1Char('0'))) + 2 * textMargin();
}

int TapeView::textMargin() const
{
    // The item delegate's own margin on each side of the text.
    return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
}

// Insertion, removal and reset all end here. The ranges come first because a shorter tape can pull
// the top row back, and the repaint has to use the new position.
void TapeView::RowsChanged()
{
    updateGeometries();
    viewport()->update();
}

} // namespace sumwright
