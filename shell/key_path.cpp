// The key path: a typed character becomes the code of the keypad key it presses, if any.
#include "shell/key_path.h"

#include "core/engine.h"
#include "resources/layout.h"

namespace sumwright {

std::optional<KeyCode> KeyForCharacter(char32_t character)
{
    if (character > 0xFF)
        return std::nullopt;
    auto code = static_cast<KeyCode>(character);
    if (code >= 'a' && code <= 'z')
        code = static_cast<KeyCode>(code - 'a' + 'A');
    if (code == '\r')
        code = '=';
    if (code == 27)
        code = 'C';
    const ControlLayout* control = FindControl(KeypadLayout(), code);
    if (control == nullptr || control->kind != ControlKind::Key)
        return std::nullopt;
    return code;
}

void TypeKeys(Engine& engine, std::string_view keys)
{
    for (const char byte : keys) {
        if (const auto key = KeyForCharacter(static_cast<unsigned char>(byte)))
            engine.PressKey(*key);
        else
            engine.Beep();
    }
}

} // namespace sumwright
