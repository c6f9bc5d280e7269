// The tape list's accessible interfaces: rows as list items, made on demand and dropped with their row.
#include "shell/window/tape_accessible.h"

#include "shell/window/tape_view.h"

#include <QItemSelectionModel>
#include <QWindow>

namespace sumwright {

// Presents the tape list as an accessible list whose rows get an interface only when one is asked
// for. child() registers a new row interface with Qt and remembers its id under a persistent
// index, so the same row gives the same object again and its key follows it when other rows go.
// Signals sent before the model removes rows or resets delete the interfaces while those indexes
// still point at their rows.
TapeAccessible::TapeAccessible(TapeView* view)
    : QAccessibleWidget(view, QAccessible::List)
{
    QAbstractItemModel* model = view->model();
    removing_ = QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, view,
        [this](const QModelIndex&, int first, int last) { Forget(first, last); });
    resetting_ = QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, view, [this] { ForgetAll(); });
}

// Disconnects first: the lambdas capture this, but their context object is the view, which may
// outlive this interface.
TapeAccessible::~TapeAccessible()
{
    QObject::disconnect(removing_);
    QObject::disconnect(resetting_);
    ForgetAll();
}

TapeView* TapeAccessible::view() const
{
    return static_cast<TapeView*>(widget());
}

int TapeAccessible::childCount() const
{
    return view()->Count();
}

QAccessibleInterface* TapeAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    const QPersistentModelIndex row(view()->model()->index(index, 0));
    const auto known = items_.constFind(row);
    if (known != items_.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto* item = new TapeItemAccessible(view(), row);
    // Registering hands the item over to Qt, so it is freed through deleteAccessibleInterface and
    // never with delete.
    items_.insert(row, QAccessible::registerAccessibleInterface(item));
    return item;
}

int TapeAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* item = dynamic_cast<const TapeItemAccessible*>(child);
    return item != nullptr && item->isValid() ? item->row() : -1;
}

QAccessibleInterface* TapeAccessible::childAt(int x, int y) const
{
    // Screen coordinates become viewport ones, which indexAt expects; the rect test below turns
    // away points beyond the visible area.
    const QPoint point = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = view()->indexAt(point);
    return index.isValid() && view()->viewport()->rect().contains(point) ? child(index.row()) : nullptr;
}

void TapeAccessible::Forget(int first, int last)
{
    // The rows are still in the model here, so the keys' row numbers match first to last, both
    // inclusive. Forget(0, 1) drops rows 0 and 1; the entry for row 2 stays, and its key reads row
    // 0 once they are gone.
    for (auto it = items_.begin(); it != items_.end();) {
        if (it.key().row() >= first && it.key().row() <= last) {
            QAccessible::deleteAccessibleInterface(*it);
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
}

void TapeAccessible::ForgetAll()
{
    for (const QAccessible::Id id : std::as_const(items_))
        QAccessible::deleteAccessibleInterface(id);
    items_.clear();
}

bool TapeItemAccessible::isValid() const
{
    return view_ != nullptr && index_.isValid();
}

QWindow* TapeItemAccessible::window() const
{
    // Also null while the top-level widget has no native window yet.
    return view_ != nullptr ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TapeItemAccessible::parent() const
{
    return view_ != nullptr ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

QString TapeItemAccessible::text(QAccessible::Text t) const
{
    return isValid() && t == QAccessible::Name ? index_.data(Qt::DisplayRole).toString() : QString();
}

QRect TapeItemAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = view_->visualRect(index_);
    return { view_->viewport()->mapToGlobal(local.topLeft()), local.size() };
}

QAccessible::State TapeItemAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.selected = view_->selectionModel()->isSelected(index_);
    const int row = index_.row();
    // With topRow 10 and 5 visible rows, rows 10 to 14 count as on screen and row 15 as offscreen.
    state.offscreen = row < view_->topRow() || row >= view_->topRow() + view_->visibleRows();
    return state;
}

QAccessibleInterface* TapeAccessibleFactory(const QString& className, QObject* object)
{
    if (object == nullptr || className != QLatin1String(TapeView::staticMetaObject.className()))
        return nullptr;
    // The cast relies on the class name having been matched above.
    return new TapeAccessible(static_cast<TapeView*>(object));
}

} // namespace sumwright
