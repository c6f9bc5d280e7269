// LineStore: one character buffer and the end offset of each line.
#include "tape/line_store.h"

namespace sumwright {

// Keeps all lines back to back in one buffer without separators; ends_[i] is the offset just past
// line i, where line i + 1 begins. Edits must change text and offsets together. Returned views
// point into the buffer, so a later edit can invalidate them.
std::string_view LineStore::operator[](std::size_t i) const
{
    const std::size_t b = begin(i);
    return std::string_view(text_).substr(b, ends_[i] - b);
}

void LineStore::push_back(std::string_view line)
{
    text_.append(line);
    ends_.push_back(text_.size());
}

void LineStore::pop_back()
{
    ends_.pop_back();
    text_.resize(ends_.empty() ? 0 : ends_.back());
}

void LineStore::insert(std::size_t i, std::string_view line)
{
    if (i >= size()) {
        push_back(line);
        return;
    }
    text_.insert(begin(i), line);
    // The new line starts out empty at its own beginning; the loop then adds its length. Inserting
    // "xy" at 1 turns ends {2, 3} into {2, 2, 3}, then {2, 4, 5}.
    ends_.insert(ends_.begin() + static_cast<std::ptrdiff_t>(i), begin(i));
    for (std::size_t k = i; k < ends_.size(); ++k)
        ends_[k] += line.size();
}

void LineStore::erase(std::size_t i)
{
    if (i + 1 == size()) {
        pop_back();
        return;
    }
    const std::size_t b = begin(i);
    const std::size_t length = ends_[i] - b;
    text_.erase(b, length);
    ends_.erase(ends_.begin() + static_cast<std::ptrdiff_t>(i));
    for (std::size_t k = i; k < ends_.size(); ++k)
        ends_[k] -= length;
}

void LineStore::clear()
{
    text_.clear();
    ends_.clear();
}

} // namespace sumwright
