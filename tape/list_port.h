// ListPort: the list-box operations the program uses, so the logic runs against a window or memory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sumwright {

// Mirrors a list box: an ordered list of text items, each with one word of item data, and at
// most one selected item. Out-of-range indexes are ignored, as a list box ignores them.
class ListPort {
public:
    virtual ~ListPort() = default;

    virtual int Count() const = 0;
    virtual std::string Text(int index) const = 0;
    virtual void Delete(int index) = 0;
    // Inserts before `index`; an index at or past the end appends.
    virtual void Insert(int index, std::string_view text) = 0;
    // Appends and returns the new item's index.
    virtual int Add(std::string_view text) = 0;
    virtual void Reset() = 0;
    // Replaces every item by `count` new ones, item(i) giving each text, and selects `selected`:
    // one change however many items, for a tape made again by replay. Item data is dropped.
    virtual void Refill(int count, const std::function<std::string_view(int)>& item, int selected)
    {
        Reset();
        for (int i = 0; i < count; ++i)
            Add(item(i));
        Select(selected);
    }

    // -1 selects nothing.
    virtual void Select(int index) = 0;
    virtual int Selection() const = 0;

    virtual void SetItemData(int index, std::uintptr_t data) = 0;
    virtual std::uintptr_t ItemData(int index) const = 0;
};

} // namespace sumwright
