// TapeWindowOpener: the ways into the tape window from the keypad window; the window made when first asked for.
#pragma once

#include "shell/window/tape_window.h"
#include "shell/window/tape_window_settings.h"

#include <QObject>

#include <memory>

class QAction;

namespace sumwright {

// Ctrl+T in the keypad window, a double-click on its tape and "Open Tape Window" in the tape's
// context menu all open the tape window. It is never shown at start, and is only made the first
// time it is opened, so starting the program costs nothing more.
class TapeWindowOpener final : public QObject {
public:
    TapeWindowOpener(KeypadWindow& keypad, Engine& engine, TapeTransfer& transfer, TapePrintDialog& print,
        TapeSession& session, TapeKeeping& keeping, TapeWindowSettings settings);
    ~TapeWindowOpener() override;

    void Open();
    QAction* openAction() const { return open_; }
    // Null until first opened.
    TapeWindow* window() const { return window_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeypadWindow& keypad_;
    Engine& engine_;
    TapeTransfer& transfer_;
    TapePrintDialog& print_;
    TapeSession& session_;
    TapeKeeping& keeping_;
    TapeWindowSettings settings_;
    QAction* open_;
    std::unique_ptr<TapeWindow> window_;
};

} // namespace sumwright
