// TapeTableView: rows at fixed heights under a resizable column header, painted only where visible.
#include "shell/window/tape_table_view.h"

#include "shell/window/tape_table_model.h"

#include "shell/window/tape_table_accessible.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <array>

namespace sumwright {

namespace {

// Draws a model's rows as lines of equal height and converts between points and cells by
// arithmetic on the top row and the row height. The vertical scroll bar counts rows, so its value
// is the top row that painting, hit testing and selection start from, while the header supplies
// the horizontal places. Changes to rows or column widths go through RowsChanged to geometry_,
// whose callback is updateGeometries, where the scroll ranges are set. following_ decides whether
// that update also jumps to the last row. Code that needs the new ranges at once calls
// ApplyPendingGeometry first.
constexpr std::array kNavigationKeys = { Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
    Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space };

// X keysyms of the numeric keypad, XK_KP_Space to XK_KP_Equal.
constexpr quint32 kFirstKeypadKeysym = 0xff80;
constexpr quint32 kLastKeypadKeysym = 0xffbd;

// The starting widths of the columns, in characters of the view's fixed-pitch font.
constexpr std::array kColumnCharacters = { 7, 22, 4 };

} // namespace

// rowHeight_ and charWidth_ are measured here and again in changeEvent when the font changes; the
// geometry and painting code reads the stored values. The scroll bars and the header refuse the
// focus so that a click on them does not take it from the table's cells.
TapeTableView::TapeTableView(QWidget* parent)
    : QAbstractItemView(parent)
    , header_(new QHeaderView(Qt::Horizontal, this))
    , rowHeight_(fontMetrics().height())
    , charWidth_(QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0')))
{
    QAccessible::installFactory(&TapeTableAccessibleFactory);
    header_->setSectionsMovable(false);
    header_->setStretchLastSection(true);
    header_->setHighlightSections(false);
    header_->setSectionsClickable(false);
    header_->setFocusPolicy(Qt::NoFocus);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(EditKeyPressed | DoubleClicked);
    setTabKeyNavigation(true);
    setAutoScroll(true);
    // A vertical bar that is always there keeps the viewport's width, and so the stretched last
    // column, from changing when the rows outgrow the view.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    // A new column width changes header_->length(), which sets the horizontal scroll range. No row
    // has changed, so the row passed on is the one past the last.
    connect(header_, &QHeaderView::sectionResized, this, [this] {
        viewport()->update();
        RowsChanged(rowCount());
    });
    // The header scrolls by the same offset as the cells. visualRect and indexAt ask the header
    // for places that already include this offset, so they must not subtract the scroll value
    // again.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, header_, &QHeaderView::setOffset);
    // Back at the end, the view follows the tape again; anywhere else it stays where it was put.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
        [this](int value) { following_ = value >= verticalScrollBar()->maximum(); });
}

void TapeTableView::setModel(QAbstractItemModel* model)
{
    // The base class comes first, so that rowCount() already answers for the new model when the
    // calls below reach RowsChanged. The header needs the model before its sections can be
    // resized, since its sections are the model's columns.
    QAbstractItemView::setModel(model);
    header_->setModel(model);
    const int character = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Two characters are added to each width as padding. With a digit 8 pixels wide the columns
    // start at 7 * 8 + 16 = 72, 22 * 8 + 16 = 192 and 4 * 8 + 16 = 48 pixels, and the last one
    // then stretches over the space left.
    for (std::size_t column = 0; column < kColumnCharacters.size(); ++column)
        header_->resizeSection(static_cast<int>(column), kColumnCharacters[column] * character + 2 * character);
    Follow();
}

int TapeTableView::rowCount() const
{
    // Qt can ask for geometry or painting before a model is set; zero rows then keeps the callers
    // away from model() and selectionModel(), which are still null.
    return model() != nullptr ? model()->rowCount() : 0;
}

int TapeTableView::topRow() const
{
    return verticalScrollBar()->value();
}

int TapeTableView::visibleRows() const
{
    // Rounds down, so a row cut off at the bottom does not count: 205 pixels at 20 a row are 10
    // rows. The minimum of 1 keeps page steps and scrolling moving in a view lower than one row.
    return std::max(1, viewport()->height() / rowHeight());
}

int TapeTableView::RowAt(int y) const
{
    // Integer division rounds toward zero, so without the test y = -5 would give the top row
    // instead of none. The result can lie past the last row; callers compare it with rowCount() or
    // clamp it.
    return y < 0 ? -1 : topRow() + y / rowHeight();
}

QRect TapeTableView::RowRect(int row) const
{
    // Spans the whole viewport whatever the horizontal scroll, for highlights and selection
    // regions. Rows above the top row get a negative y.
    return { 0, (row - topRow()) * rowHeight(), viewport()->width(), rowHeight() };
}

QRect TapeTableView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model())
        return {};
    return { header_->sectionViewportPosition(index.column()), (index.row() - topRow()) * rowHeight(),
        header_->sectionSize(index.column()), rowHeight() };
}

// Changes the top row only as far as the hint asks. With 10 visible rows and top row 5,
// EnsureVisible leaves row 14 alone and moves to top row 6 for row 15. A top outside the range,
// such as a negative one from PositionAtCenter near the start, is clamped by the scroll bar.
void TapeTableView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    // setValue clamps to the bar's current range, so rows added since the last geometry update
    // would be out of reach if the range were not brought up to date first.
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
    // Taken after the vertical move, though only its horizontal edges matter from here on.
    const QRect cell = visualRect(index);
    if (cell.left() < 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + cell.left());
    else if (cell.right() > viewport()->width())
        horizontalScrollBar()->setValue(
            horizontalScrollBar()->value() + std::min(cell.left(), cell.right() - viewport()->width()));
}

QModelIndex TapeTableView::indexAt(const QPoint& point) const
{
    const int row = RowAt(point.y());
    const int column = header_->logicalIndexAt(point.x());
    if (row < 0 || row >= rowCount() || column < 0)
        return {};
    return model()->index(row, column);
}

// New contents are shown from their end, even if the user had scrolled away in the old ones.
void TapeTableView::reset()
{
    QAbstractItemView::reset();
    following_ = true;
    RowsChanged(0);
}

// The flag must be set before the geometry is applied, because updateGeometries moves to the last
// row only while it is set. Applying it at once means that topRow() is right as soon as this
// returns.
void TapeTableView::Follow()
{
    following_ = true;
    RowsChanged(rowCount());
    ApplyPendingGeometry();
}

std::vector<int> TapeTableView::SelectedRows() const
{
    std::vector<int> rows;
    if (selectionModel() == nullptr)
        return rows;
    // A selection can hold ranges in any order, and more than one over the same row when they
    // cover different columns. Sorting and then dropping equal neighbours gives each row once:
    // ranges 5 to 6, 2 to 3 and 3 to 3 become 2, 3, 5, 6.
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool TapeTableView::IsNavigationKey(const QKeyEvent& event)
{
    // The keysym is checked as well as the modifier, so a keypad key is recognized even if the
    // modifier is missing. Keypad Up is 0xff97, inside the range, while the Up of the arrow keys
    // is 0xff52, below it; both can arrive as Qt::Key_Up.
    const quint32 keysym = event.nativeVirtualKey();
    if (event.modifiers().testFlag(Qt::KeypadModifier) || (keysym >= kFirstKeypadKeysym && keysym <= kLastKeypadKeysym))
        return false;
    return std::find(kNavigationKeys.begin(), kNavigationKeys.end(), event.key()) != kNavigationKeys.end();
}

// Sorts out explicit requests before the base class sees them. A refused cell with a reason emits
// editRefused and opens nothing, and this test comes before the search for another cell, so F2 on
// such a cell never jumps elsewhere in the row. A double-click on a cell without a reason goes to
// the base class and does not search the row.
bool TapeTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool asked = trigger == EditKeyPressed || trigger == DoubleClicked;
    if (asked && index.isValid() && !(index.flags() & Qt::ItemIsEditable)) {
        if (const QVariant why = index.data(TapeTableModel::kRefusalRole); why.isValid()) {
            emit editRefused(why.toString());
            return false;
        }
    }
    if (trigger != EditKeyPressed || !index.isValid() || (index.flags() & Qt::ItemIsEditable))
        return QAbstractItemView::edit(index, trigger, event);
    for (int column = 0; column < model()->columnCount(); ++column) {
        const QModelIndex cell = model()->index(index.row(), column);
        if (cell.flags() & Qt::ItemIsEditable) {
            // The editable cell becomes the current one first, so the focus and the editor are on
            // the same cell.
            setCurrentIndex(cell);
            return QAbstractItemView::edit(cell, trigger, event);
        }
    }
    return false;
}

// Computes a target that may lie outside the table and clamps it once at the end, so a move past
// an edge stops there: page up from row 3 with 10 visible rows gives -7, then row 0. An empty
// table gives an invalid index.
QModelIndex TapeTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int rows = rowCount();
    const int columns = model() != nullptr ? model()->columnCount() : 0;
    if (rows == 0 || columns == 0)
        return {};
    const QModelIndex current = currentIndex();
    int row = current.isValid() ? current.row() : rows - 1;
    // Starts in the second column where there is one, and in the only column otherwise.
    int column = current.isValid() ? current.column() : std::min(1, columns - 1);
    switch (cursorAction) {
    // Without a current cell, the first move lands on the row being typed, or the first row.
    case MoveHome: row = 0; break;
    case MoveEnd: row = rows - 1; break;
    case MoveUp: row -= current.isValid() ? 1 : 0; break;
    case MoveDown: ++row; break;
    case MoveLeft: --column; break;
    case MoveRight: ++column; break;
    case MovePageUp: row -= visibleRows(); break;
    case MovePageDown: row += visibleRows(); break;
    case MoveNext:
        // Tab wraps to the next row: from row 4, column 2 of 3, it goes to row 5, column 0. In the
        // last row the column is left at 3 and the clamp puts it back to 2, so the last cell is
        // kept. MovePrevious mirrors this at the first cell.
        if (++column == columns && row + 1 < rows) {
            column = 0;
            ++row;
        }
        break;
    case MovePrevious:
        if (--column < 0 && row > 0) {
            column = columns - 1;
            --row;
        }
        break;
    }
    return model()->index(std::clamp(row, 0, rows - 1), std::clamp(column, 0, columns - 1));
}

int TapeTableView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int TapeTableView::verticalOffset() const
{
    // The scroll bar counts rows but Qt expects pixels here: top row 12 at 20 pixels a row gives
    // 240.
    return topRow() * rowHeight();
}

bool TapeTableView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void TapeTableView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const int last = rowCount() - 1;
    if (last < 0)
        return;
    // An edge above the viewport counts as the top visible row. Left negative, it would make RowAt
    // return -1, which clamps to row 0 and would extend the selection to the start of the tape.
    const int first = std::clamp(RowAt(std::max(rect.top(), 0)), 0, last);
    const int end = std::clamp(RowAt(std::max(rect.bottom(), 0)), 0, last);
    const int lastColumn = model()->columnCount() - 1;
    selectionModel()->select(
        QItemSelection(model()->index(std::min(first, end), 0), model()->index(std::max(first, end), lastColumn)),
        command | QItemSelectionModel::Rows);
}

QRegion TapeTableView::visualRegionForSelection(const QItemSelection& selection) const
{
    const int top = topRow();
    // One row more than fits whole, so that a row cut off at the bottom is included. A range of
    // rows 0 to 999 seen from top row 500 with 20 visible rows is cut down to 500 to 520.
    const int bottom = top + visibleRows();
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first <= last)
            region += RowRect(first).united(RowRect(last));
    }
    return region;
}

void TapeTableView::paintEvent(QPaintEvent* event)
{
    // Drawn directly rather than through an item delegate: a key repaints one or two rows, and
    // the delegate's per-cell layout would cost more than the rest of the key.
    QPainter painter(viewport());
    painter.setFont(font());
    const QPalette::ColorGroup group = isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    const QRect dirty = event->rect();
    // Only rows touching the dirty rectangle are painted: with top row 100 and 20-pixel rows, a
    // rectangle from y 40 to 59 gives row 102 alone. Without a model, last is -1 and the loop,
    // which uses selectionModel(), does not run.
    const int first = RowAt(std::max(dirty.top(), 0));
    const int last = std::min(rowCount() - 1, RowAt(dirty.bottom()));
    const int columns = model() != nullptr ? model()->columnCount() : 0;
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    for (int row = first; row <= last; ++row) {
        const bool selected = selectionModel()->isRowSelected(row, QModelIndex());
        if (selected)
            painter.fillRect(RowRect(row), palette().brush(group, QPalette::Highlight));
        painter.setPen(palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = model()->index(row, column);
            PaintCell(painter, index, visualRect(index), margin);
        }
    }
    // Drawn after the rows, since a selected row's highlight would otherwise cover the focus
    // frame.
    const QModelIndex current = currentIndex();
    if (hasFocus() && current.isValid() && current.row() >= first && current.row() <= last) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = visualRect(current);
        focus.backgroundColor = palette().color(group, QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void TapeTableView::PaintCell(QPainter& painter, const QModelIndex& index, const QRect& cell, int margin)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const QRect area = cell.adjusted(margin, 0, -margin, 0);
    // The font is fixed-pitch: a line of ASCII is as wide as its characters, without measuring it.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    const qreal width = ascii ? text.size() * charWidth_ : painter.fontMetrics().horizontalAdvance(text);
    if (width > area.width()) {
        // A number wider than its column elides; the tooltip has it whole.
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
        return;
    }
    const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    // QRect::right() is the last pixel inside, hence the + 1: in an area from 74 to 173, a text 96
    // wide starts at 78 and ends flush with the edge. A model that gives no alignment yields no
    // flags, and so the left edge.
    const qreal x = alignment & Qt::AlignRight ? area.right() + 1 - width
        : alignment & Qt::AlignHCenter         ? area.left() + (area.width() - width) / 2
                                               : area.left();
    // drawText with a point takes the baseline and not the top, so the ascent is added to the top
    // of the centred line.
    const int baseline
        = area.top() + (area.height() - painter.fontMetrics().height()) / 2 + painter.fontMetrics().ascent();
    painter.drawText(QPointF(x, baseline), text);
}

void TapeTableView::updateGeometries()
{
    // Qt also calls this function directly, for instance on a resize, so geometry_ is told here,
    // and not in its callback, that the geometry is being brought up to date.
    geometry_.Done();
    const int headerHeight = header_->sizeHint().height();
    // Setting the margins lays the scroll bars out again, and a visible horizontal bar then repaints
    // on every key: only a new header height moves the viewport.
    if (viewportMargins().top() != headerHeight)
        setViewportMargins(0, headerHeight, 0, 0);
    // Read after the margins are set, because they move the viewport. The header is a child of the
    // view and sits in the strip that the top margin leaves free.
    const QRect place = viewport()->geometry();
    header_->setGeometry(place.left(), place.top() - headerHeight, place.width(), headerHeight);
    const int rows = visibleRows();
    // The range is in rows: 100 rows with 20 visible give 0 to 80, and at 80 the last row is at
    // the bottom.
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - rows));
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setSingleStep(1);
    const int width = viewport()->width();
    horizontalScrollBar()->setRange(0, std::max(0, header_->length() - width));
    horizontalScrollBar()->setPageStep(width);
    horizontalScrollBar()->setSingleStep(fontMetrics().horizontalAdvance(QLatin1Char('0')));
    QAbstractItemView::updateGeometries();
    // A growing range leaves the value alone and so emits no valueChanged, which keeps following_
    // true until this point: at 80 of 80, one more row makes the maximum 81 and the view moves
    // there. A user who had scrolled to 40 stays at 40.
    if (following_)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TapeTableView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    RowsChanged(start);
}

void TapeTableView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // The rows are still in the model here, and rowCount() still counts them. The base class may
    // move the current cell off them and scroll to it, which applies pending geometry, so the
    // change is reported only afterwards.
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    RowsChanged(start);
}

void TapeTableView::keyPressEvent(QKeyEvent* event)
{
    if (IsNavigationKey(*event) || event->key() == Qt::Key_F2 || event->matches(QKeySequence::SelectAll)) {
        QAbstractItemView::keyPressEvent(event);
        return;
    }
    // The base class would take typed characters as a search through the rows; an ignored event
    // goes on to the parent widget instead.
    event->ignore(); // typing, and Escape, are the window's
}

void TapeTableView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        // Both measurements are renewed before the base class reacts, so whatever it lays out uses
        // the new font's sizes.
        rowHeight_ = fontMetrics().height();
        charWidth_ = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0'));
    }
    QAbstractItemView::changeEvent(event);
}

void TapeTableView::RowsChanged(int first)
{
    // These values place the change in the viewport: row 105 under top row 100 at 20 pixels a row
    // starts at y 100.
    geometry_.RowsChanged(*viewport(), first, topRow(), rowHeight());
}

void TapeTableView::ApplyPendingGeometry()
{
    geometry_.ApplyPending();
}

} // namespace sumwright
