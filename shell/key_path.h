// The key path shared by the window and the terminal mode: which keypad key a typed character is.
#pragma once

#include "core/calc_state.h"
#include "core/engine.h"

#include <optional>
#include <string_view>

namespace sumwright {

// Letters are upper-cased, Enter ("\r") is "=", Escape ("\x1b") is "C". A character is a key only when
// a keypad key carries its code; everything else (function identifiers, the tape list, characters
// above 255, whose low byte could look like a digit) has none and is refused.
std::optional<KeyCode> KeyForCharacter(char32_t character);

// Feeds one line's bytes to the key path; refused bytes beep.
void TypeKeys(Engine& engine, std::string_view keys);

} // namespace sumwright
