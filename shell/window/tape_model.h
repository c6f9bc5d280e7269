// TapeModel: the tape list's items as a Qt item model, kept in a compact line store.
#pragma once

#include "tape/memory_list.h"

#include <QAbstractListModel>

#include <functional>
#include <string_view>

namespace sumwright {

// One row per list item. Rows are only ever added or removed one at a time, and each change
// touches only the rows it names, so a key costs the same on a tape of any length.
class TapeModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const MemoryList& items() const { return items_; }
    void Delete(int index);
    void Insert(int index, std::string_view text);
    void Reset();
    // Every row replaced at once: one model reset.
    void Refill(int count, const std::function<std::string_view(int)>& item, int selected);
    void Select(int index) { items_.Select(index); }
    // Between the two, changes are made inside one model reset rather than told row by row, so
    // that replaying a long tape costs what its lines cost.
    void BeginBulkChange();
    void EndBulkChange();
    bool inBulkChange() const { return bulk_; }
    void SetItemData(int index, std::uintptr_t data) { items_.SetItemData(index, data); }

    // The longest item ever held since the last Reset, in characters: the tape's font is
    // fixed-pitch, so this gives the scrollable width without measuring every row.
    int widestItem() const { return widest_; }

private:
    MemoryList items_;
    int widest_ = 0;
    bool bulk_ = false;
};

} // namespace sumwright
