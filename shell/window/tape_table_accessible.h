// Assistive technology's view of the tape window's table: a table of lines whose cells are read one by one.
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>

namespace sumwright {

// Declares the accessible table and its cells, which together present a view's model to assistive
// technology. The table makes cells on demand and remembers them by persistent index; a cell leads
// back to the table through its view. Selection is by row, so the column selection calls answer
// that nothing is selected or done. Qt's cache owns the registered cells, while the table decides
// when they are deleted.
class TapeTableView;

// The toolkit brings table interfaces only for its own table views. Cells are made only when a
// client asks for them, follow their line while lines come and go, and go with their line.
class TapeTableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TapeTableAccessible(TapeTableView* view);
    ~TapeTableAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    // Nothing to do here: the table drops its cells on the model's own signals, connected in the
    // constructor.
    void modelChange(QAccessibleTableModelChangeEvent*) override { }

private:
    TapeTableView* view() const;
    void Forget(int first, int last);
    void ForgetAll();

    // Mutable because cellAt is const but adds the cells it makes. The values are ids in Qt's
    // accessibility cache, not owned pointers.
    mutable QHash<QPersistentModelIndex, QAccessible::Id> cells_;
    // Kept so that the destructor can end them while the view and model live on.
    QList<QMetaObject::Connection> connections_;
};

// One cell, addressed by a persistent index, so it goes on reading the same line when rows above
// it come or go. It has no children.
class TapeCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TapeCellAccessible(TapeTableView* view, const QModelIndex& index)
        : view_(view)
        , index_(index)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override;
    bool isValid() const override;
    // A cell has no QObject of its own, so Qt cannot find it by object; that is why cellAt
    // registers it and keeps the id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;

    bool isSelected() const override;
    // Empty, as headers are not offered as cells; the column title is given by text() as the
    // description.
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // This and rowIndex give -1 once the line is gone, as an invalid index does.
    int columnIndex() const override { return index_.column(); }
    int rowIndex() const override { return index_.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Turns null when the view is destroyed, which isValid, window and parent test for.
    QPointer<TapeTableView> view_;
    QPersistentModelIndex index_;
};

// Gives every TapeTableView a TapeTableAccessible.
QAccessibleInterface* TapeTableAccessibleFactory(const QString& className, QObject* object);

} // namespace sumwright
