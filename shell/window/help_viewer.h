// HelpViewer: the window that shows the program's HTML help.
#pragma once

#include <QTextBrowser>

namespace sumwright {

// A window of its own, which neither keeps the program running nor ends it: the keypad
// window closes it when it closes.
class HelpViewer final : public QTextBrowser {
    Q_OBJECT

public:
    // Narrower than this, in pixels, the help's tables become hard to read.
    static constexpr int kNarrowest = 360;

    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows the help's contents page and brings the viewer to the front, restored if it was minimized.
    void ShowContents();

private:
    QUrl contents_;
};

} // namespace sumwright
