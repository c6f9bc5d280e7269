// KeypadFunctions: the function buttons' operations.
#include "shell/window/keypad_functions.h"

#include "convert/conversions_sheet.h"
#include "resources/layout.h"
#include "shell/window/keypad_window.h"

namespace sumwright {

KeypadFunctions::KeypadFunctions(KeypadWindow& window, Calculator& calculator, BeepPort& beep,
    std::optional<std::string> configFile, ConfigEnvironment env)
    : print_(calculator.tape, window.display(), beep)
    , editor_(configFile, env)
{
    window.SetFunction(control::kPrint, [this] { print_.Open(); });
    window.SetFunction(control::kConfig, [this] { editor_.EditConfiguration(); });
    // The file is looked for afresh each time: the user may have made one since the last time.
    window.SetFunction(control::kConvert, [&window, &calculator, configFile, env] {
        ShowConversions(&window, calculator.engine, ConfigPathToRead(configFile, env));
    });
}

} // namespace sumwright
