// KeypadFunctions: what PRINT, CONVERT and CONFIG do, wired to one keypad window.
#pragma once

#include "convert/config_location.h"
#include "shell/calculator.h"
#include "shell/window/config_editor.h"
#include "shell/window/tape_print_dialog.h"

#include <optional>
#include <string>

namespace sumwright {

class KeypadWindow;

// None of them touches the calculation: PRINT reads the tape and the display, CONVERT changes
// the total only when OK converts, CONFIG only starts the editor.
class KeypadFunctions {
public:
    KeypadFunctions(KeypadWindow& window, Calculator& calculator, BeepPort& beep, std::optional<std::string> configFile,
        ConfigEnvironment env);

    TapePrintDialog& printDialog() { return print_; }
    ConfigEditor& configEditor() { return editor_; }

private:
    TapePrintDialog print_;
    ConfigEditor editor_;
};

} // namespace sumwright
