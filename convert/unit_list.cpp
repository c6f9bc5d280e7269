// UnitList: list-box behaviour over a list view and its model of unit names.
#include "convert/unit_list.h"

#include "qt_text/qt_text.h"

namespace sumwright {

UnitList::UnitList(QWidget* parent)
    : QListView(parent)
{
    setModel(&model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row is one line of the same font: laying out a long list then measures one row, not each.
    setUniformItemSizes(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

std::string UnitList::Text(int index) const
{
    return Valid(index) ? model_.Text(index) : std::string();
}

void UnitList::Delete(int index)
{
    if (!Valid(index))
        return;
    model_.Remove(index);
    data_.erase(data_.begin() + index);
}

void UnitList::Insert(int index, std::string_view text)
{
    const int at = index < 0 || index > Count() ? Count() : index;
    data_.insert(data_.begin() + at, 0);
    model_.Insert(at, text);
}

int UnitList::Add(std::string_view text)
{
    // Told to the view at the next selection or change, or once control returns to the event loop.
    if (model_.size() == model_.rowCount())
        QMetaObject::invokeMethod(&model_, &TextListModel::Publish, Qt::QueuedConnection);
    model_.Append(text);
    data_.push_back(0);
    return Count() - 1;
}

void UnitList::Reset()
{
    model_.Clear();
    data_.clear();
    data_.shrink_to_fit();
}

void UnitList::Select(int index)
{
    model_.Publish();
    if (Valid(index)) {
        setCurrentIndex(model_.index(index));
        return;
    }
    selectionModel()->clear();
}

int UnitList::Selection() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void UnitList::SetItemData(int index, std::uintptr_t data)
{
    if (Valid(index))
        data_[static_cast<std::size_t>(index)] = data;
}

std::uintptr_t UnitList::ItemData(int index) const
{
    return Valid(index) ? data_[static_cast<std::size_t>(index)] : 0;
}

} // namespace sumwright
