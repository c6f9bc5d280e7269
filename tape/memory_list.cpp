// MemoryList: list-box behaviour over a LineStore.
#include "tape/memory_list.h"

namespace sumwright {

// Implements the list box over stored lines, a separate item data array and one selected index.
// The data array grows only when data is set, so it may be shorter than the list, and entries past
// its end read as 0. Deleting and inserting shift both data and selection, so each stays with its
// item.
std::string MemoryList::Text(int index) const
{
    return Holds(index) ? std::string(items_[static_cast<std::size_t>(index)]) : std::string();
}

void MemoryList::Delete(int index)
{
    if (!Holds(index))
        return;
    items_.erase(static_cast<std::size_t>(index));
    if (static_cast<std::size_t>(index) < data_.size())
        data_.erase(data_.begin() + index);
    if (selection_ == index)
        selection_ = -1;
    else if (selection_ > index)
        --selection_;
}

void MemoryList::Insert(int index, std::string_view text)
{
    if (index < 0 || index >= Count()) {
        Add(text);
        return;
    }
    items_.insert(static_cast<std::size_t>(index), text);
    if (static_cast<std::size_t>(index) < data_.size())
        data_.insert(data_.begin() + index, 0);
    // An item inserted at the selected index pushes the selected one down: selection 2 becomes 3
    // after an insert at 2. With no selection, -1 is below any index here.
    if (selection_ >= index)
        ++selection_;
}

int MemoryList::Add(std::string_view text)
{
    items_.push_back(text);
    return Count() - 1;
}

void MemoryList::Reset()
{
    items_.clear();
    data_.clear();
    selection_ = -1;
}

void MemoryList::Select(int index)
{
    selection_ = Holds(index) ? index : -1;
}

void MemoryList::SetItemData(int index, std::uintptr_t data)
{
    if (!Holds(index))
        return;
    if (data_.size() <= static_cast<std::size_t>(index))
        data_.resize(static_cast<std::size_t>(index) + 1, 0);
    data_[static_cast<std::size_t>(index)] = data;
}

std::uintptr_t MemoryList::ItemData(int index) const
{
    return Holds(index) && static_cast<std::size_t>(index) < data_.size() ? data_[static_cast<std::size_t>(index)] : 0;
}

void MemoryList::Refill(int count, const std::function<std::string_view(int)>& item, int selected)
{
    Reset();
    // Reset has already emptied the list, so `item` must not return views of its old text.
    // Selecting comes last because Select turns an index not yet held into -1.
    for (int i = 0; i < count; ++i)
        items_.push_back(item(i));
    Select(selected);
}

} // namespace sumwright
