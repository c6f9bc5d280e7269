// TextListModel: a list of UTF-8 texts as a Qt item model, one row each, made into text when shown.
#pragma once

#include <QAbstractListModel>

#include <string>
#include <string_view>
#include <vector>

namespace sumwright {

// Keeps each row as the program's own text, so a list of a million names costs a string per row
// and the view asks only for the rows it shows. Rows appended are told to the views in one batch,
// by Publish or by the next change: a view told of each row alone restarts a layout timer each time.
class TextListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const std::string& Text(int row) const { return texts_[static_cast<std::size_t>(row)]; }
    // Every row, told to the views or not yet.
    int size() const { return static_cast<int>(texts_.size()); }
    void Append(std::string_view text);
    void Publish();
    void Insert(int row, std::string_view text);
    void Remove(int row);
    void Clear();

private:
    std::vector<std::string> texts_;
    int published_ = 0;
};

} // namespace sumwright
