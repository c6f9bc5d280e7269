// ProgramIcon: the adding-machine SVG, drawn at a size only when a window system asks for it.
#include "shell/window/program_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <map>
#include <memory>

namespace sumwright {

namespace {

// Drawing the SVG costs milliseconds at start-up; many platforms never ask for the pixmaps.
class ProgramIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        renderer().render(painter, rect);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const auto key = std::make_pair(size.width(), size.height());
        auto& pixmap = pixmaps_[key];
        if (pixmap.isNull() && !size.isEmpty()) {
            pixmap = QPixmap(size);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            renderer().render(&painter);
        }
        return pixmap;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // The sizes desktops ask for; others are drawn when asked.
        return { { 16, 16 }, { 32, 32 }, { 48, 48 }, { 64, 64 }, { 128, 128 } };
    }

    QIconEngine* clone() const override { return new ProgramIconEngine; }
    bool isNull() override { return !renderer().isValid(); }

private:
    QSvgRenderer& renderer()
    {
        if (!renderer_)
            renderer_ = std::make_unique<QSvgRenderer>(QStringLiteral(":/sumwright/sumwright.svg"));
        return *renderer_;
    }

    std::unique_ptr<QSvgRenderer> renderer_;
    std::map<std::pair<int, int>, QPixmap> pixmaps_;
};

} // namespace

QIcon ProgramIcon()
{
    return QIcon(new ProgramIconEngine);
}

} // namespace sumwright
