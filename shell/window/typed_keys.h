// Which characters a key press types into the keypad window's key path.
#pragma once

#include <string>

class QKeyEvent;

namespace sumwright {

// The event's text, except: Enter and Return type "\r", Escape "\x1b", Backspace and the arrow
// block's Left "\b" (the key path makes these "=", C and CE); the numeric keypad types its digits,
// point and operators whatever the NumLock state. A key that types nothing (Shift, F1, the other arrows) gives "", and
// so does every key pressed with Ctrl, Alt or Meta: those are shortcuts, not typing.
std::u32string TypedCharacters(const QKeyEvent& event);

} // namespace sumwright
