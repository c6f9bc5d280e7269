// QtPrinterPort: text output on a QPrinter in device units of its printable area.
#include "tape/qt_printer_port.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QString>

#include <algorithm>

namespace sumwright {

bool QtPrinterPort::StartDocument()
{
    if (!painter_.begin(&printer_))
        return false;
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
    painter_.drawText(x, y + ascent_, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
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
