// UnitList: a conversion page's From or To list (controls 103 and 104), a list widget behind the list port.
#pragma once

#include "tape/list_port.h"

#include <QListWidget>

namespace sumwright {

// Single selection, unsorted. Its own signals (a double click included) are connected to nothing:
// only OK reads the selection.
class UnitList final : public QListWidget, public ListPort {
    Q_OBJECT

public:
    explicit UnitList(QWidget* parent = nullptr);

    int Count() const override { return count(); }
    std::string Text(int index) const override;
    void Delete(int index) override;
    void Insert(int index, std::string_view text) override;
    int Add(std::string_view text) override;
    void Reset() override { clear(); }
    void Select(int index) override;
    int Selection() const override { return currentRow(); }
    void SetItemData(int index, std::uintptr_t data) override;
    std::uintptr_t ItemData(int index) const override;
};

} // namespace sumwright
