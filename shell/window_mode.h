// Starting the keypad window: the display check, the application, the records and the event loop.
#pragma once

#include "shell/options.h"

namespace sumwright {

// Returns the program's exit status: 0 once the keypad window is closed, 1 without a display.
int RunWindowMode(int& argc, char** argv, const Options& options);

} // namespace sumwright
