// Starting the keypad window: the display check, the application, the records and the event loop.
#pragma once

#include "history/tape_session.h"
#include "shell/calculator.h"
#include "shell/options.h"
#include "shell/window/application_beep.h"
#include "shell/window/keypad_functions.h"
#include "shell/window/keypad_window.h"
#include "shell/window/tape_keeping.h"
#include "shell/window/tape_transfer.h"
#include "shell/window/tape_window_opener.h"

namespace sumwright {

// The window program's records and windows, made and shown by its constructor; the
// QApplication must exist. The program ends when the keypad window closes.
class WindowProgram {
public:
    explicit WindowProgram(const Options& options);

    KeypadWindow& window() { return window_; }
    TapeWindowOpener& tapeWindow() { return tapeWindow_; }

private:
    ApplicationBeep beep_;
    KeypadWindow window_;
    Calculator calculator_;
    KeypadFunctions functions_;
    TapeTransfer transfer_;
    TapeSession session_;
    // After the session: it ends the session's tape in the history before the history closes.
    TapeKeeping keeping_;
    TapeWindowOpener tapeWindow_;
};

// Returns the program's exit status: 0 once the keypad window is closed, 1 without a display.
int RunWindowMode(int& argc, char** argv, const Options& options);

} // namespace sumwright
