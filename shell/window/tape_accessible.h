// Assistive technology's view of the tape list: a list named "Tape" whose items are its lines.
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>

namespace sumwright {

class TapeView;

// The toolkit gives its own list views an item interface; a custom view has to bring one.
// Item interfaces are made only for the rows a client asks about, and follow their row while
// lines are added above or below; an item goes when its row does.
class TapeAccessible final : public QAccessibleWidget {
public:
    explicit TapeAccessible(TapeView* view);
    ~TapeAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    TapeView* view() const;
    void Forget(int first, int last);
    void ForgetAll();

    mutable QHash<QPersistentModelIndex, QAccessible::Id> items_;
    QMetaObject::Connection removing_;
    QMetaObject::Connection resetting_;
};

class TapeItemAccessible final : public QAccessibleInterface {
public:
    TapeItemAccessible(TapeView* view, const QModelIndex& index)
        : view_(view)
        , index_(index)
    {
    }

    bool isValid() const override;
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
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

    int row() const { return index_.row(); }

private:
    QPointer<TapeView> view_;
    QPersistentModelIndex index_;
};

// Installed by TapeView; gives every TapeView a TapeAccessible.
QAccessibleInterface* TapeAccessibleFactory(const QString& className, QObject* object);

} // namespace sumwright
