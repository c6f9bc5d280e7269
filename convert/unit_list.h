// UnitList: a conversion page's From or To list (controls 103 and 104), a list view behind the list port.
#pragma once

#include "convert/text_list_model.h"
#include "tape/list_port.h"

#include <QListView>

#include <vector>

namespace sumwright {

// Single selection, unsorted. Its own signals (a double click included) are connected to nothing:
// only OK reads the selection. The rows live in the list's own model, so a section of a million
// units costs a name and a word per row, not an item object.
class UnitList final : public QListView, public ListPort {
    Q_OBJECT

public:
    explicit UnitList(QWidget* parent = nullptr);

    int Count() const override { return model_.size(); }
    std::string Text(int index) const override;
    void Delete(int index) override;
    void Insert(int index, std::string_view text) override;
    int Add(std::string_view text) override;
    void Reset() override;
    void Select(int index) override;
    int Selection() const override;
    void SetItemData(int index, std::uintptr_t data) override;
    std::uintptr_t ItemData(int index) const override;

private:
    bool Valid(int index) const { return index >= 0 && index < Count(); }

    TextListModel model_;
    std::vector<std::uintptr_t> data_;
};

} // namespace sumwright
