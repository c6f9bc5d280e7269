// The keypad and conversion page layouts: every control once, read by the windows, the key path
// and the tests.
#include "resources/layout.h"

#include <array>

namespace sumwright {

namespace {

using K = ControlKind;

// Keys stand on a 16-unit grid, 14 wide and 14 high with a gap of 2. A double key covers two cells
// and the gap: 14 + 2 + 14 = 30, the height of + and = and the width of 0. Character codes and
// control:: numbers share one id space, so a new id must differ from both.
constexpr std::array<ControlLayout, 25> kKeypadControls { {
    { control::kTapeList, "Tape", K::TapeList, 8, 4, 92, 41, "every entry, total and conversion" },
    { control::kDisplay, "", K::Display, 8, 44, 84, 12 },
    { 'C', "C", K::Key, 8, 64, 14, 14, "clear" },
    { '\b', "CE", K::Key, 24, 64, 14, 14, "clear entry" },
    { '%', "%", K::Key, 56, 64, 14, 14, "percent" },
    { control::kPrint, "PRINT", K::Function, 72, 64, 32, 14, "print the tape" },
    { '/', "/", K::Key, 24, 80, 14, 14, "divide" },
    { '*', "*", K::Key, 40, 80, 14, 14, "multiply" },
    { '-', "-", K::Key, 56, 80, 14, 14, "subtract" },
    { control::kHelp, "HELP", K::Function, 72, 80, 32, 14, "help" },
    { '7', "7", K::Key, 8, 96, 14, 14, "seven" },
    { '8', "8", K::Key, 24, 96, 14, 14, "eight" },
    { '9', "9", K::Key, 40, 96, 14, 14, "nine" },
    { '+', "+", K::Key, 56, 96, 14, 30, "add" },
    { control::kConvert, "CONVERT", K::Function, 72, 96, 32, 14, "convert the total" },
    { '4', "4", K::Key, 8, 112, 14, 14, "four" },
    { '5', "5", K::Key, 24, 112, 14, 14, "five" },
    { '6', "6", K::Key, 40, 112, 14, 14, "six" },
    { control::kConfig, "CONFIG", K::Function, 72, 112, 32, 14, "edit the configuration" },
    { '1', "1", K::Key, 8, 128, 14, 14, "one" },
    { '2', "2", K::Key, 24, 128, 14, 14, "two" },
    { '3', "3", K::Key, 40, 128, 14, 14, "three" },
    { '=', "=", K::Key, 56, 128, 14, 30, "equals" },
    { '0', "0", K::Key, 8, 144, 30, 14, "zero" },
    { '.', ".", K::Key, 40, 144, 14, 14, "decimal point" },
} };

// Each list lies inside its group box: the first spans x 12 to 108 within 8 to 112.
constexpr std::array<ControlLayout, 5> kConverterControls { {
    { control::kFromGroup, "Convert From", K::GroupBox, 8, 9, 104, 71 },
    { control::kToGroup, "Convert To", K::GroupBox, 120, 9, 108, 71 },
    { control::kFromList, "ListBox1", K::UnitList, 12, 22, 96, 56 },
    { control::kToList, "ListBox2", K::UnitList, 124, 22, 100, 56 },
    { control::kNote, "", K::Note, 12, 84, 212, 20 },
} };

// The size leaves 8 units beyond the outermost keys: 72 + 32 + 8 = 112 across, 144 + 14 + 8 = 166
// down.
constexpr DialogLayout kKeypad { "SUMWRIGHT", "Sumwright", 112, 166, kKeypadControls };
constexpr DialogLayout kConverter { "CONVERTER", "Conversions", 235, 110, kConverterControls };

} // namespace

// The layout has static storage, so the reference, and pointers FindControl takes from it, stay
// valid throughout the run.
const DialogLayout& KeypadLayout()
{
    return kKeypad;
}

const DialogLayout& ConverterLayout()
{
    return kConverter;
}

const ControlLayout* FindControl(const DialogLayout& layout, int id)
{
    // Bound by reference, since the address returned must be the table's entry, not a loop copy's.
    for (const ControlLayout& c : layout.controls)
        if (c.id == id)
            return &c;
    // Reached also for an id of the other layout, such as kFromList in the keypad.
    return nullptr;
}

} // namespace sumwright
