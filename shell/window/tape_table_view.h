// TapeTableView: the tape window's table, a view whose cost per key does not grow with the tape.
#pragma once

#include "shell/window/deferred_geometry.h"

#include <QAbstractItemView>

class QHeaderView;

namespace sumwright {

// Every row has the height of one line of the view's font, so a row's place is arithmetic and
// nothing is laid out per row: a change repaints the visible rows it touches and moves the scroll
// bar once, whatever the length of the tape. Columns are the sections of a horizontal header the
// user can resize. While the last row is in view the view follows it as rows are added; once the
// user scrolls away it stays where it is, until the user comes back to the end.
//
// Navigation keys (arrows, Page keys, Home, End, Tab, Space) move the current cell and select
// rows; F2 and a double-click edit an editable cell; on a cell the model gives a reason for not
// editing (its refusal role) they tell that reason instead, and F2 on any other cell that cannot
// be edited edits the first of its row's cells that can. Every other key is left to the window.
class TapeTableView final : public QAbstractItemView {
    Q_OBJECT

public:
    explicit TapeTableView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    using QAbstractItemView::edit;
    QHeaderView* header() const { return header_; }

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;

    int rowHeight() const { return rowHeight_; }
    // The first row shown at the top of the view.
    int topRow() const;
    // Rows that fit whole into the view.
    int visibleRows() const;
    bool following() const { return following_; }
    // Shows the last row and follows the rows added after it.
    void Follow();
    // The selected rows, in order.
    std::vector<int> SelectedRows() const;

    // Whether `event` is a key this view takes: navigation, not typing. The numeric keypad's keys
    // type digits whatever the NumLock state, so they never navigate.
    static bool IsNavigationKey(const QKeyEvent& event);

signals:
    // F2 or a double-click on a cell the model says why it cannot be edited (a total's number).
    void editRefused(const QString& why);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int rowCount() const;
    int RowAt(int y) const;
    QRect RowRect(int row) const;
    void PaintCell(QPainter& painter, const QModelIndex& index, const QRect& cell, int margin);
    void RowsChanged(int first);
    void ApplyPendingGeometry();

    QHeaderView* header_;
    int rowHeight_;
    // Measured once per font: measuring every cell's text on every key would cost more than the key.
    qreal charWidth_;
    bool following_ = true;
    DeferredGeometry geometry_ { *this, [this] { updateGeometries(); } };
};

} // namespace sumwright
