// TapeModel: list-box edits reported to views as single-row inserts and removals.
#include "shell/window/tape_model.h"

#include "qt_text/qt_text.h"

#include <algorithm>

namespace sumwright {

int TapeModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : items_.Count();
}

QVariant TapeModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    // Headers carry unit names in the configuration file's UTF-8; numbers are plain ASCII.
    return ToQString(items_.Text(index.row()));
}

Qt::ItemFlags TapeModel::flags(const QModelIndex& index) const
{
    // Selectable, so the program can select the newest line; the view lets no user select.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

void TapeModel::Delete(int index)
{
    if (index < 0 || index >= items_.Count())
        return;
    if (bulk_) {
        items_.Delete(index);
        return;
    }
    beginRemoveRows(QModelIndex(), index, index);
    items_.Delete(index);
    endRemoveRows();
}

void TapeModel::Insert(int index, std::string_view text)
{
    const int row = index < 0 || index >= items_.Count() ? items_.Count() : index;
    if (!bulk_)
        beginInsertRows(QModelIndex(), row, row);
    items_.Insert(row, text);
    widest_ = std::max(widest_, static_cast<int>(text.size()));
    if (!bulk_)
        endInsertRows();
}

void TapeModel::Reset()
{
    if (!bulk_)
        beginResetModel();
    items_.Reset();
    widest_ = 0;
    if (!bulk_)
        endResetModel();
}

void TapeModel::BeginBulkChange()
{
    if (bulk_)
        return;
    beginResetModel();
    bulk_ = true;
}

void TapeModel::EndBulkChange()
{
    if (!bulk_)
        return;
    bulk_ = false;
    endResetModel();
}

void TapeModel::Refill(int count, const std::function<std::string_view(int)>& item, int selected)
{
    beginResetModel();
    widest_ = 0;
    items_.Refill(
        count,
        [&](int i) {
            const std::string_view text = item(i);
            widest_ = std::max(widest_, static_cast<int>(text.size()));
            return text;
        },
        selected);
    endResetModel();
}

} // namespace sumwright
