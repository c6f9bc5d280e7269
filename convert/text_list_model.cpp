// TextListModel: rows of UTF-8 text, shown through Qt's item views.
#include "convert/text_list_model.h"

#include "qt_text/qt_text.h"

namespace sumwright {

// Keeps rows in two stages: Append only grows texts_, and views are shown just the first
// published_ rows until Publish announces the rest as one insertion. Insert, Remove and Clear
// leave both counts equal.
int TextListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : published_;
}

QVariant TextListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= published_ || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return ToQString(Text(index.row()));
}

void TextListModel::Append(std::string_view text)
{
    texts_.emplace_back(text);
}

void TextListModel::Publish()
{
    if (published_ == size())
        return;
    // Both ends are inclusive: with 3 rows published and 5 held, this announces rows 3 to 4.
    beginInsertRows({}, published_, size() - 1);
    published_ = size();
    endInsertRows();
}

void TextListModel::Insert(int row, std::string_view text)
{
    // Pending rows go first, since the row may lie beyond those the views know.
    Publish();
    beginInsertRows({}, row, row);
    texts_.emplace(texts_.begin() + row, text);
    ++published_;
    endInsertRows();
}

void TextListModel::Remove(int row)
{
    Publish();
    beginRemoveRows({}, row, row);
    texts_.erase(texts_.begin() + row);
    --published_;
    endRemoveRows();
}

void TextListModel::Clear()
{
    beginResetModel();
    texts_.clear();
    texts_.shrink_to_fit();
    published_ = 0;
    endResetModel();
}

} // namespace sumwright
