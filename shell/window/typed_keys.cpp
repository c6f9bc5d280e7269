// Key presses to typed characters: tables for the numeric keypad, by X keysym and by Qt key, and one
// for keys whose text varies.
#include "shell/window/typed_keys.h"

#include <QKeyEvent>

namespace sumwright {

namespace {

struct KeyCharacter {
    int key;
    char32_t character; // 0: the key types nothing
};

// The keypad's X keysyms, which say it is the keypad whatever NumLock makes of the key: with NumLock
// off its 4 arrives as KP_Left (0xff96), still the keypad's 4 and not the arrow block's Left.
constexpr KeyCharacter kKeypadKeysyms[]
    = { { 0xff95, '7' }, { 0xff96, '4' }, { 0xff97, '8' }, { 0xff98, '6' }, { 0xff99, '2' }, { 0xff9a, '9' },
          { 0xff9b, '3' }, { 0xff9c, '1' }, { 0xff9d, '5' }, { 0xff9e, '0' }, { 0xff9f, '.' }, { 0xff8d, '\r' },
          { 0xffaa, '*' }, { 0xffab, '+' }, { 0xffac, '.' }, { 0xffad, '-' }, { 0xffae, '.' }, { 0xffaf, '/' },
          { 0xffb0, '0' }, { 0xffb1, '1' }, { 0xffb2, '2' }, { 0xffb3, '3' }, { 0xffb4, '4' }, { 0xffb5, '5' },
          { 0xffb6, '6' }, { 0xffb7, '7' }, { 0xffb8, '8' }, { 0xffb9, '9' }, { 0xffbd, '=' } };

// Where no keysym comes with the event, the keypad modifier tells: with NumLock off the keypad
// reports its navigation keys; they still type their digits.
constexpr KeyCharacter kKeypadKeys[] = {
    { Qt::Key_0, '0' },
    { Qt::Key_1, '1' },
    { Qt::Key_2, '2' },
    { Qt::Key_3, '3' },
    { Qt::Key_4, '4' },
    { Qt::Key_5, '5' },
    { Qt::Key_6, '6' },
    { Qt::Key_7, '7' },
    { Qt::Key_8, '8' },
    { Qt::Key_9, '9' },
    { Qt::Key_Insert, '0' },
    { Qt::Key_End, '1' },
    { Qt::Key_Down, '2' },
    { Qt::Key_PageDown, '3' },
    { Qt::Key_Left, '4' },
    { Qt::Key_Clear, '5' },
    { Qt::Key_Right, '6' },
    { Qt::Key_Home, '7' },
    { Qt::Key_Up, '8' },
    { Qt::Key_PageUp, '9' },
    { Qt::Key_Delete, '.' },
    { Qt::Key_Period, '.' },
    { Qt::Key_Comma, '.' },
    { Qt::Key_Plus, '+' },
    { Qt::Key_Minus, '-' },
    { Qt::Key_Asterisk, '*' },
    { Qt::Key_Slash, '/' },
    { Qt::Key_Enter, '\r' },
};

// Keys whose text differs between platforms, or that type a character without having a text.
constexpr KeyCharacter kOtherKeys[] = {
    { Qt::Key_Return, '\r' },
    { Qt::Key_Enter, '\r' },
    { Qt::Key_Escape, '\x1b' },
    { Qt::Key_Backspace, '\b' },
    { Qt::Key_Left, '\b' },
    { Qt::Key_Delete, 0 },
};

const KeyCharacter* Find(const auto& table, int key)
{
    for (const KeyCharacter& entry : table)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

} // namespace

std::u32string TypedCharacters(const QKeyEvent& event)
{
    // With Ctrl, Alt or Meta a key is a command, never a typed character: Ctrl+C must not clear.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const KeyCharacter* entry = Find(kKeypadKeysyms, static_cast<int>(event.nativeVirtualKey()));
    if (entry == nullptr && event.modifiers().testFlag(Qt::KeypadModifier))
        entry = Find(kKeypadKeys, event.key());
    if (entry == nullptr)
        entry = Find(kOtherKeys, event.key());
    if (entry != nullptr)
        return entry->character == 0 ? std::u32string() : std::u32string(1, entry->character);
    const QList<uint> text = event.text().toUcs4();
    return std::u32string(text.begin(), text.end());
}

} // namespace sumwright
