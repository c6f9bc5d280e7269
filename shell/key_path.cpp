// The key path: a typed character becomes the code of the keypad key it presses, if any.
#include "shell/key_path.h"

#include "core/engine.h"
#include "resources/layout.h"

namespace sumwright {

namespace {

// Characters that press a key with another code: Enter is "=" and Escape clears. This is the one
// place Escape is read as Clear, so the window flashes the "C" button for it.
struct Alias {
    char32_t character;
    KeyCode key;
};
constexpr Alias kAliases[] = { { U'\r', '=' }, { U'\x1b', 'C' } };

} // namespace

std::optional<KeyCode> KeyForCharacter(char32_t character)
{
    if (character > 0xFF)
        return std::nullopt;
    auto code = static_cast<KeyCode>(character);
    if (code >= 'a' && code <= 'z')
        code = static_cast<KeyCode>(code - 'a' + 'A');
    for (const Alias& alias : kAliases)
        if (alias.character == character)
            code = alias.key;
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
