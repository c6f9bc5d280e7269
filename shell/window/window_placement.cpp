// Window placement from frame geometry, which a top-level has only once the desktop has framed it.
#include "shell/window/window_placement.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace sumwright {

namespace {

// Room left between a window and the one it is placed beside.
constexpr int kGap = 8;

// Watches a window's first exposure, when the frame is known, then centres it and goes.
class FrameCentring final : public QObject {
public:
    FrameCentring(QWidget& window, QWindow& handle)
        : QObject(&window)
        , window_(window)
    {
        handle.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            if (const QScreen* screen = window_.screen()) {
                const QSize frame = window_.frameGeometry().size();
                // The frame's corner, not the client area's.
                static_cast<QWindow*>(watched)->setFramePosition(
                    QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frame, screen->availableGeometry())
                        .topLeft());
            }
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void CentreByFrameWhenShown(QWidget& window)
{
    if (const QScreen* screen = window.screen())
        window.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(), screen->availableGeometry())
                        .topLeft());
    window.winId(); // makes the window handle whose exposure is watched
    if (QWindow* handle = window.windowHandle())
        new FrameCentring(window, *handle);
}

QRect PlaceBeside(QSize frameSize, const QRect& anchorFrame, const QRect& screen, int minimumWidth)
{
    const int roomRight = screen.right() - anchorFrame.right() - kGap;
    const int roomLeft = anchorFrame.left() - screen.left() - kGap;
    const bool right = roomRight >= frameSize.width() || roomRight >= roomLeft;
    const int width = std::min(frameSize.width(), std::max(minimumWidth, right ? roomRight : roomLeft));
    const int height = std::min(frameSize.height(), screen.height());
    int x = right ? anchorFrame.right() + 1 + kGap : anchorFrame.left() - kGap - width;
    x = std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - width));
    const int y = std::clamp(anchorFrame.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - height));
    return { x, y, width, height };
}

void MoveBeside(QWidget& window, const QWidget& anchor, int minimumWidth)
{
    const QScreen* screen = anchor.screen();
    if (screen == nullptr)
        return;
    const QRect anchorFrame = anchor.frameGeometry();
    const QRect anchorClient = anchor.geometry();
    const QSize frameExtra = anchorFrame.size() - anchorClient.size();
    const QRect place = PlaceBeside(
        window.size() + frameExtra, anchorFrame, screen->availableGeometry(), minimumWidth + frameExtra.width());
    window.resize(place.size() - frameExtra);
    window.move(place.topLeft());
}

} // namespace sumwright
