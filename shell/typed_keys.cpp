// Key presses to typed characters: one table for the numeric keypad, one for keys whose text varies.
#include "shell/typed_keys.h"

#include <QKeyEvent>

namespace sumwright {

namespace {

struct KeyCharacter {
    int key;
    char32_t character; // 0: the key types nothing
};

// With NumLock off the keypad reports its navigation keys; they still type their digits.
constexpr KeyCharacter kKeypadKeys[] = {
    {Qt::Key_0, '0'},      {Qt::Key_1, '1'},       {Qt::Key_2, '2'},        {Qt::Key_3, '3'},
    {Qt::Key_4, '4'},      {Qt::Key_5, '5'},       {Qt::Key_6, '6'},        {Qt::Key_7, '7'},
    {Qt::Key_8, '8'},      {Qt::Key_9, '9'},       {Qt::Key_Insert, '0'},   {Qt::Key_End, '1'},
    {Qt::Key_Down, '2'},   {Qt::Key_PageDown, '3'}, {Qt::Key_Left, '4'},    {Qt::Key_Clear, '5'},
    {Qt::Key_Right, '6'},  {Qt::Key_Home, '7'},    {Qt::Key_Up, '8'},       {Qt::Key_PageUp, '9'},
    {Qt::Key_Delete, '.'}, {Qt::Key_Period, '.'},  {Qt::Key_Comma, '.'},    {Qt::Key_Plus, '+'},
    {Qt::Key_Minus, '-'},  {Qt::Key_Asterisk, '*'}, {Qt::Key_Slash, '/'},   {Qt::Key_Enter, '\r'},
};

// Keys whose text differs between platforms, or that type a character without having a text.
constexpr KeyCharacter kOtherKeys[] = {
    {Qt::Key_Return, '\r'}, {Qt::Key_Enter, '\r'}, {Qt::Key_Escape, 27},
    {Qt::Key_Backspace, 8}, {Qt::Key_Left, 8},     {Qt::Key_Delete, 0},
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
    const KeyCharacter* entry = nullptr;
    if (event.modifiers().testFlag(Qt::KeypadModifier))
        entry = Find(kKeypadKeys, event.key());
    if (entry == nullptr)
        entry = Find(kOtherKeys, event.key());
    if (entry != nullptr)
        return entry->character == 0 ? std::u32string() : std::u32string(1, entry->character);
    const QList<uint> text = event.text().toUcs4();
    return std::u32string(text.begin(), text.end());
}

} // namespace sumwright
