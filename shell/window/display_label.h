// DisplayLabel: the display (control 102), a right-aligned, sunken text that never loses a digit.
#pragma once

#include "core/ports.h"

#include <QLabel>

namespace sumwright {

// Left without an accessible name, so assistive technology reads its text as its name; that text
// is always the whole total, whatever the painting shows.
class DisplayLabel final : public QLabel, public TextPort {
    Q_OBJECT

public:
    // The smallest size a total is drawn in; below it digits stop being legible.
    static constexpr qreal kSmallestPointSize = 7.0;

    explicit DisplayLabel(QWidget* parent = nullptr);

    // A text wider than the display is drawn in a smaller size of the same font, down to
    // kSmallestPointSize; beyond that its leading digits are drawn with an ellipsis at the end,
    // and the whole text is in the tooltip.
    void SetText(std::string_view text) override;
    std::string Text() const override { return text_; }
    // While held, a text is kept but not drawn, as when a stored tape is replayed; releasing
    // shows the last one.
    void HoldUpdates(bool hold);

    // What the display paints: the whole text, or its elided form.
    const QString& shownText() const { return shown_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FitText();
    QRect TextRect() const;

    std::string text_;
    QString shown_;
    bool held_ = false;
};

} // namespace sumwright
