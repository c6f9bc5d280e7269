// DisplayLabel: the display (control 102), a right-aligned, sunken text that shows totals whole.
#pragma once

#include "core/ports.h"

#include <QLabel>

namespace sumwright {

// Left without an accessible name, so assistive technology reads its text as its name.
class DisplayLabel final : public QLabel, public TextPort {
    Q_OBJECT

public:
    explicit DisplayLabel(QWidget* parent = nullptr);

    // A text wider than the display is drawn in a smaller size of the same font, never cut.
    void SetText(std::string_view text) override;
    std::string Text() const override { return text_; }
    // While held, a text is kept but not drawn, as when a stored tape is replayed; releasing
    // shows the last one.
    void HoldUpdates(bool hold);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitText();

    std::string text_;
    bool held_ = false;
};

} // namespace sumwright
