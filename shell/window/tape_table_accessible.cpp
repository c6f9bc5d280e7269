// The tape window table's accessible interfaces: cells made on demand, dropped with their line.
#include "shell/window/tape_table_accessible.h"

#include "shell/window/tape_table_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QWindow>

namespace sumwright {

// Serves a table and its cells to Qt's accessibility layer. The factory makes a
// TapeTableAccessible for a view; lookups by child number, screen point or selection go through
// cellAt, which registers a TapeCellAccessible on first request and keeps its id in cells_. Model
// signals drop those cells before their rows go, while the row numbers can still be read. A cell
// keeps no copy of its line: text, place and state are read from the view and its model at each
// call.
TapeTableAccessible::TapeTableAccessible(TapeTableView* view)
    : QAccessibleWidget(view, QAccessible::Table)
{
    QAbstractItemModel* model = view->model();
    if (model == nullptr)
        return;
    // The "about to" signal matters: once the rows are removed, the persistent keys are invalid
    // and Forget could no longer match them by row.
    connections_ << QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, view,
        [this](const QModelIndex&, int first, int last) { Forget(first, last); });
    connections_ << QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, view, [this] { ForgetAll(); });
}

TapeTableAccessible::~TapeTableAccessible()
{
    // The connections have the view as context, not this object, so Qt would not end them here;
    // left connected, the lambdas would run on a deleted `this`.
    for (const QMetaObject::Connection& connection : std::as_const(connections_))
        QObject::disconnect(connection);
    ForgetAll();
}

void* TapeTableAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast picks the table base of this object. With two bases the address differs from
    // `this`, and the void* return lets no later conversion correct it.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

TapeTableView* TapeTableAccessible::view() const
{
    return static_cast<TapeTableView*>(widget());
}

int TapeTableAccessible::rowCount() const
{
    return view()->model() != nullptr ? view()->model()->rowCount() : 0;
}

int TapeTableAccessible::columnCount() const
{
    return view()->model() != nullptr ? view()->model()->columnCount() : 0;
}

int TapeTableAccessible::childCount() const
{
    // Cells are numbered row by row, and this count, child and indexOfChild must keep to the same
    // numbering.
    return rowCount() * columnCount();
}

QAccessibleInterface* TapeTableAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    // Persistent indexes of one model cell share their data, so the one made here finds the known
    // entry even after an insert above moved the line, say from row 4 to row 5.
    const QPersistentModelIndex index(view()->model()->index(row, column));
    const auto known = cells_.constFind(index);
    if (known != cells_.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto* cell = new TapeCellAccessible(view(), index);
    // Registering hands the cell to Qt's accessibility cache, which owns it from then on; only the
    // id is kept here, and Forget or ForgetAll gives it back for deletion.
    cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QAccessibleInterface* TapeTableAccessible::child(int index) const
{
    const int columns = columnCount();
    // With 5 columns, child 7 is row 1, column 2. The test for no columns guards the division; an
    // index past the last cell is turned away by cellAt.
    return columns == 0 || index < 0 ? nullptr : cellAt(index / columns, index % columns);
}

int TapeTableAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* cell = dynamic_cast<const TapeCellAccessible*>(child);
    // The reverse of child: row 1, column 2 of 5 columns gives 1 * 5 + 2 = 7. Another kind of
    // interface, or a cell whose line is gone, gives -1.
    return cell != nullptr && cell->isValid() ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
}

QAccessibleInterface* TapeTableAccessible::childAt(int x, int y) const
{
    // Assistive technology asks in screen coordinates, while indexAt works in those of the
    // viewport. The rectangle test below keeps a point over a header or scroll bar from being
    // answered with a cell.
    const QPoint point = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = view()->indexAt(point);
    return index.isValid() && view()->viewport()->rect().contains(point) ? cellAt(index.row(), index.column())
                                                                         : nullptr;
}

QString TapeTableAccessible::columnDescription(int column) const
{
    return view()->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString TapeTableAccessible::rowDescription(int row) const
{
    const QString line = view()->model()->index(row, 0).data().toString();
    // Column 0 holds the line number, which the model leaves empty for the row in progress.
    return line.isEmpty() ? QStringLiteral("Being typed") : QStringLiteral("Line %1").arg(line);
}

QList<int> TapeTableAccessible::selectedRows() const
{
    QList<int> rows;
    for (const int row : view()->SelectedRows())
        rows << row;
    return rows;
}

int TapeTableAccessible::selectedRowCount() const
{
    return static_cast<int>(view()->SelectedRows().size());
}

int TapeTableAccessible::selectedCellCount() const
{
    // Selection counts by whole rows, so 2 selected rows of 5 columns are 10 cells.
    return selectedRowCount() * columnCount();
}

QList<QAccessibleInterface*> TapeTableAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    for (const int row : view()->SelectedRows())
        for (int column = 0; column < columnCount(); ++column)
            cells << cellAt(row, column);
    return cells;
}

bool TapeTableAccessible::isRowSelected(int row) const
{
    return view()->selectionModel() != nullptr && view()->selectionModel()->isRowSelected(row, QModelIndex());
}

bool TapeTableAccessible::selectRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    // The Rows flag widens the one index to its whole row; ClearAndSelect drops the rows selected
    // before.
    view()->selectionModel()->select(
        view()->model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

bool TapeTableAccessible::unselectRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    // Other selected rows stay as they are, and a row that was not selected still gives true.
    view()->selectionModel()->select(
        view()->model()->index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
}

void TapeTableAccessible::Forget(int first, int last)
{
    for (auto it = cells_.begin(); it != cells_.end();) {
        // With rows 3 to 4 going, cells of those rows are deleted; a cell of row 5 stays, and its
        // key moves to row 3 once the model has finished the removal.
        if (it.key().row() >= first && it.key().row() <= last) {
            QAccessible::deleteAccessibleInterface(*it);
            // The id is read before the entry goes, and erase returns the next entry, so the loop
            // must not advance as well.
            it = cells_.erase(it);
        } else {
            ++it;
        }
    }
}

void TapeTableAccessible::ForgetAll()
{
    for (const QAccessible::Id id : std::as_const(cells_))
        QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
}

void* TapeCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

bool TapeCellAccessible::isValid() const
{
    // A client may hold a cell longer than its line or view lives, so the methods that read the
    // model or the view's geometry test this first.
    return view_ != nullptr && index_.isValid();
}

QWindow* TapeCellAccessible::window() const
{
    return view_ != nullptr ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TapeCellAccessible::parent() const
{
    return view_ != nullptr ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

QString TapeCellAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    switch (t) {
    // The name is the cell's text as the table shows it; the column title goes into the
    // description, which stands in for the header cells this table does not offer.
    case QAccessible::Name: return index_.data(Qt::AccessibleTextRole).toString();
    case QAccessible::Description:
        return view_->model()->headerData(index_.column(), Qt::Horizontal, Qt::DisplayRole).toString();
    default: return {};
    }
}

QRect TapeCellAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = view_->visualRect(index_);
    // visualRect is relative to the viewport; only the corner needs mapping to the screen, the
    // size stays.
    return { view_->viewport()->mapToGlobal(local.topLeft()), local.size() };
}

bool TapeCellAccessible::isSelected() const
{
    return isValid() && view_->selectionModel()->isRowSelected(index_.row(), QModelIndex());
}

QAccessible::State TapeCellAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.focusable = true;
    state.selected = isSelected();
    // The view keeps the keyboard focus for its cells, so a cell counts as focused only when it is
    // also the current one.
    state.focused = view_->hasFocus() && view_->currentIndex() == index_;
    state.editable = (index_.flags() & Qt::ItemIsEditable) != 0;
    const int row = index_.row();
    // With topRow 10 and 20 visible rows, rows 10 to 29 are on screen and row 30 is not.
    state.offscreen = row < view_->topRow() || row >= view_->topRow() + view_->visibleRows();
    return state;
}

QAccessibleInterface* TapeTableAccessibleFactory(const QString& className, QObject* object)
{
    // Qt tries an object's class name and then those of its base classes. A match therefore means
    // the object is a TapeTableView, which the cast below relies on; nullptr lets Qt go on to its
    // other factories.
    if (object == nullptr || className != QLatin1String(TapeTableView::staticMetaObject.className()))
        return nullptr;
    return new TapeTableAccessible(static_cast<TapeTableView*>(object));
}

} // namespace sumwright
