// TailList: the count, the selection and the last item followed through list-box edits.
#include "history/tail_list.h"

namespace sumwright {

void TailList::Delete(int index)
{
    if (index < 0 || index >= count_)
        return;
    --count_;
    // Only the in-progress item is ever deleted, and one is added in its place at once.
    if (index == count_)
        last_.clear();
    if (selection_ == index)
        selection_ = -1;
    else if (selection_ > index)
        --selection_;
}

void TailList::Insert(int index, std::string_view text)
{
    if (index < 0 || index >= count_) {
        Add(text);
        return;
    }
    ++count_;
    if (selection_ >= index)
        ++selection_;
}

int TailList::Add(std::string_view text)
{
    last_.assign(text);
    return count_++;
}

void TailList::Reset()
{
    count_ = 0;
    selection_ = -1;
    last_.clear();
}

} // namespace sumwright
