// The window layouts, in dialog units: the keypad ("SUMWRIGHT") and the conversion page ("CONVERTER").
#pragma once

#include <span>

namespace sumwright {

enum class ControlKind {
    TapeList, // the paper tape
    Display, // right-aligned, sunken total display
    Key, // a keypad key; its identifier is the key code it types
    Function, // PRINT, HELP, CONVERT, CONFIG
    GroupBox,
    UnitList,
    Note,
};

struct ControlLayout {
    int id;
    const char* caption;
    ControlKind kind;
    int x, y, w, h; // dialog units: x in quarters, y in eighths of the font's character cell
    const char* description = ""; // what the control does, for assistive technology
};

struct DialogLayout {
    const char* name;
    const char* caption;
    int w, h;
    std::span<const ControlLayout> controls;
};

// Identifiers shared by the layouts and the code that looks controls up.
namespace control {
inline constexpr int kDisplay = 102;
inline constexpr int kTapeList = 200;
inline constexpr int kHelp = 110;
inline constexpr int kPrint = 112;
inline constexpr int kConfig = 114;
inline constexpr int kConvert = 115;
inline constexpr int kFromList = 103;
inline constexpr int kToList = 104;
inline constexpr int kNote = 120;
inline constexpr int kFromGroup = 130;
inline constexpr int kToGroup = 131;
} // namespace control

const DialogLayout& KeypadLayout();
const DialogLayout& ConverterLayout();

// The control of `layout` with identifier `id`, or nullptr.
const ControlLayout* FindControl(const DialogLayout& layout, int id);

} // namespace sumwright
