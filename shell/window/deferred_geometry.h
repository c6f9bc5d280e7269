// DeferredGeometry: what both tape views do when rows change: repaint from the first changed row
// down, and lay the scroll bars out once after all of a key's row changes.
#pragma once

#include <QMetaObject>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace sumwright {

class DeferredGeometry {
public:
    // `update` is the view's own updateGeometries, which must call Done().
    DeferredGeometry(QObject& view, std::function<void()> update)
        : view_(view)
        , update_(std::move(update))
    {
    }

    // Rows from `first` on have changed or moved; those above it are as they were.
    void RowsChanged(QWidget& viewport, int first, int topRow, int rowHeight)
    {
        const int y = std::max(0, (first - topRow) * rowHeight);
        if (y < viewport.height())
            viewport.update(0, y, viewport.width(), viewport.height() - y);
        // A key removes and adds several rows; the scroll bars follow once, after all of them.
        pending_ = true;
        if (queued_)
            return;
        queued_ = true;
        QMetaObject::invokeMethod(
            &view_,
            [this] {
                queued_ = false;
                ApplyPending();
            },
            Qt::QueuedConnection);
    }

    void ApplyPending()
    {
        if (pending_)
            update_();
    }

    void Done() { pending_ = false; }

private:
    QObject& view_;
    std::function<void()> update_;
    bool pending_ = false;
    bool queued_ = false; // at most one deferred update waits in the event queue
};

} // namespace sumwright
