// QtPrinterPort: text output on a QPrinter, in a fixed-pitch font, in device units of its printable area.
#include "tape/qt_printer_port.h"

#include "qt_text/qt_text.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QString>

#include <algorithm>

namespace sumwright {

bool QtPrinterPort::StartDocument()
{
    if (!painter_.begin(&printer_))
        return false;
    // Every character as wide as the next, so the numbers and operators stand in columns as
    // they do on the screen's tape.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    painter_.setFont(font);
    ascent_ = painter_.fontMetrics().ascent();
    return true;
}

int QtPrinterPort::LineHeight() const
{
    const QFontMetrics metrics = painter_.fontMetrics();
    // Some fonts report a negative leading; lines must never overlap.
    return metrics.height() + std::max(metrics.leading(), 0);
}

int QtPrinterPort::PageHeight() const
{
    return printer_.height();
}

// The port's y is the top of the line, as the device's text output takes it; QPainter wants the baseline.
void QtPrinterPort::DrawText(int x, int y, std::string_view text)
{
    painter_.drawText(x, y + ascent_, ToQString(text));
}

void QtPrinterPort::NewPage()
{
    printer_.newPage();
}

bool QtPrinterPort::EndDocument()
{
    return painter_.end();
}

void QtPrinterPort::Release()
{
    if (painter_.isActive())
        painter_.end();
}

} // namespace sumwright
