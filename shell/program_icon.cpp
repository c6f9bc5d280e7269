// ProgramIcon: the adding-machine SVG rendered once per icon size.
#include "shell/program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace sumwright {

QIcon ProgramIcon()
{
    QSvgRenderer renderer(QStringLiteral(":/sumwright/sumwright.svg"));
    QIcon icon;
    // A drawing that failed to load gives an icon without pixmaps, so callers must be ready for a
    // null icon.
    if (!renderer.isValid())
        return icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        // A new pixmap's contents are undefined; without the fill, whatever the drawing leaves
        // uncovered would show them.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace sumwright
