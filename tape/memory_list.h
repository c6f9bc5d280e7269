// MemoryList: a ListPort kept in memory, for the terminal mode, tests and benchmarks.
#pragma once

#include "tape/line_store.h"
#include "tape/list_port.h"

#include <vector>

namespace sumwright {

class MemoryList final : public ListPort {
public:
    int Count() const override { return static_cast<int>(items_.size()); }
    std::string Text(int index) const override;
    void Delete(int index) override;
    void Insert(int index, std::string_view text) override;
    int Add(std::string_view text) override;
    void Reset() override;
    void Refill(int count, const std::function<std::string_view(int)>& item, int selected) override;
    void Select(int index) override;
    int Selection() const override { return selection_; }
    void SetItemData(int index, std::uintptr_t data) override;
    std::uintptr_t ItemData(int index) const override;

private:
    bool Holds(int index) const { return index >= 0 && index < Count(); }

    LineStore items_;
    // Item data is rare on the tape, so it is stored only once an item has any.
    std::vector<std::uintptr_t> data_;
    int selection_ = -1;
};

} // namespace sumwright
