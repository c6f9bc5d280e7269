// TailList: a list port that keeps only its count, its selection and its last item.
#pragma once

#include "tape/list_port.h"

#include <string>

namespace sumwright {

// The tape writes its list only at the end (the in-progress item is deleted, lines go in before
// it), so a replay made aside needs nothing more to hand its list over: the committed lines are
// the tape's own, the last item is the in-progress line.
class TailList final : public ListPort {
public:
    int Count() const override { return count_; }
    std::string Text(int index) const override { return index == count_ - 1 ? last_ : std::string(); }
    void Delete(int index) override;
    void Insert(int index, std::string_view text) override;
    int Add(std::string_view text) override;
    void Reset() override;
    void Select(int index) override { selection_ = index >= 0 && index < count_ ? index : -1; }
    int Selection() const override { return selection_; }
    void SetItemData(int, std::uintptr_t) override { }
    std::uintptr_t ItemData(int) const override { return 0; }

private:
    int count_ = 0;
    int selection_ = -1;
    std::string last_;
};

} // namespace sumwright
