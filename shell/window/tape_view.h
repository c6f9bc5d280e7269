// TapeView: the tape list (control 200), a list view whose cost per key does not grow with the tape.
#pragma once

#include "shell/window/deferred_geometry.h"

#include "shell/window/tape_model.h"
#include "tape/list_port.h"

#include <QAbstractItemView>

namespace sumwright {

// Every row has the height of one line of the view's fixed-pitch font, so a row's place is
// arithmetic and nothing is laid out per row: an append repaints the few visible rows and
// moves the scroll bar, whatever the length of the tape. The user can scroll but not select;
// the program selects through the list port, and the selected row is kept in view.
class TapeView final : public QAbstractItemView, public ListPort {
    Q_OBJECT

public:
    explicit TapeView(QWidget* parent = nullptr);

    int Count() const override { return model_.items().Count(); }
    std::string Text(int index) const override { return model_.items().Text(index); }
    void Delete(int index) override { model_.Delete(index); }
    void Insert(int index, std::string_view text) override { model_.Insert(index, text); }
    int Add(std::string_view text) override;
    void Reset() override { model_.Reset(); }
    void Refill(int count, const std::function<std::string_view(int)>& item, int selected) override;
    void Select(int index) override;
    int Selection() const override { return model_.items().Selection(); }
    void SetItemData(int index, std::uintptr_t data) override { model_.SetItemData(index, data); }
    std::uintptr_t ItemData(int index) const override { return model_.items().ItemData(index); }

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;

    // Tells assistive technology that row `row`, a line just committed, has appeared.
    void AnnounceLine(int row);
    // Many changes at once, as when a stored tape is replayed: the view follows none of them
    // until the end, then shows the list as it is, the selected item in view.
    void BeginBulkChange() { model_.BeginBulkChange(); }
    void EndBulkChange();

    int rowHeight() const { return rowHeight_; }
    // The first row shown at the top of the view.
    int topRow() const;
    // Rows that fit whole into the view.
    int visibleRows() const;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void changeEvent(QEvent* event) override;

private:
    int contentWidth() const;
    int textMargin() const;
    void RowsChanged(int first);
    void ApplyPendingGeometry();

    TapeModel model_;
    // The font is fixed-pitch: every line is this wide per character. Measured once per font,
    // since measuring text on every key would cost more than the rest of the key.
    qreal charWidth_;
    int rowHeight_;
    DeferredGeometry geometry_ { *this, [this] { updateGeometries(); } };
};

} // namespace sumwright
