// DisplayLabel: the engine's display text, shrunk to fit, and elided only where shrinking is not enough.
#include "shell/window/display_label.h"

#include "qt_text/qt_text.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sumwright {

DisplayLabel::DisplayLabel(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    setAutoFillBackground(true);
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
}

void DisplayLabel::SetText(std::string_view text)
{
    text_ = text;
    if (!held_)
        FitText();
}

void DisplayLabel::HoldUpdates(bool hold)
{
    held_ = hold;
    if (!hold)
        FitText();
}

void DisplayLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    FitText();
}

QRect DisplayLabel::TextRect() const
{
    // Half a character of room at the right, as a framed label leaves by itself.
    const QFont full = parentWidget() != nullptr ? parentWidget()->font() : font();
    const int indent = QFontMetrics(full).horizontalAdvance(QLatin1Char('x')) / 2;
    return contentsRect().adjusted(margin(), margin(), -margin() - indent, -margin());
}

void DisplayLabel::FitText()
{
    const QString whole = ToQString(text_);
    // The window's font is the display's full size; only a text too wide for it is shrunk.
    const QFont full = parentWidget() != nullptr ? parentWidget()->font() : font();
    const int room = TextRect().width();
    QFont fitted = full;
    const QFontMetrics metrics(full);
    // No glyph is wider than maxWidth, so most totals fit without measuring them.
    const bool surelyFits = whole.size() * metrics.maxWidth() <= room;
    shown_ = whole;
    if (room > 0 && !surelyFits && metrics.horizontalAdvance(whole) > room) {
        const int smallest = std::max(1, static_cast<int>(std::lround(kSmallestPointSize * logicalDpiY() / 72.0)));
        int size = QFontInfo(full).pixelSize();
        fitted.setPixelSize(size);
        while (size > smallest && QFontMetrics(fitted).horizontalAdvance(whole) > room)
            fitted.setPixelSize(--size);
        shown_ = QFontMetrics(fitted).elidedText(whole, Qt::ElideRight, room);
    }
    setToolTip(shown_ == whole ? QString() : whole);
    if (fitted != font())
        setFont(fitted);
    setText(whole);
}

void DisplayLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(TextRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, shown_);
}

} // namespace sumwright
