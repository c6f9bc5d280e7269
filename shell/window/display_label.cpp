// DisplayLabel: the engine's display text, shrunk to fit when it is wider than the control.
#include "shell/window/display_label.h"

#include <QFontMetrics>

namespace sumwright {

namespace {
constexpr int kSmallestPixelSize = 6;
}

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

void DisplayLabel::FitText()
{
    const QString shown = QString::fromLatin1(text_.data(), static_cast<qsizetype>(text_.size()));
    // The window's font is the display's full size; only a text too wide for it is shrunk.
    const QFont full = parentWidget() != nullptr ? parentWidget()->font() : font();
    const int room = contentsRect().width() - 2 * margin();
    QFont fitted = full;
    const QFontMetrics metrics(full);
    // No glyph is wider than maxWidth, so most totals fit without measuring them.
    const bool surelyFits = shown.size() * metrics.maxWidth() <= room;
    if (room > 0 && !surelyFits && metrics.horizontalAdvance(shown) > room) {
        fitted.setPixelSize(metrics.height());
        while (fitted.pixelSize() > kSmallestPixelSize && QFontMetrics(fitted).horizontalAdvance(shown) > room)
            fitted.setPixelSize(fitted.pixelSize() - 1);
    }
    if (fitted != font())
        setFont(fitted);
    setText(shown);
}

} // namespace sumwright
