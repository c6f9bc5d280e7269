// Which clipboard texts paste into the keypad, from a fresh keypad and in the middle of an entry.
#include "core/memory_calculator.h"
#include "shell/key_path.h"
#include "shell/paste_keys.h"

#include <gtest/gtest.h>

namespace sumwright {
namespace {

// Each case types its keys into a fresh calculator, then asks PastableKeys which keys the
// clipboard text stands for in that state. The first test compares the answers with a table, and
// the second proves that asking leaves the state, the list and the beeper as they were. Both stop
// at the answer: the returned keys are not typed.
struct Keypad {
    explicit Keypad(std::string_view typed) { TypeKeys(calculator.engine, typed); }
    MemoryCalculator calculator;
};

struct PasteCase {
    const char* typed; // keys typed before the paste
    std::string text;
    // Empty when the whole text is refused; otherwise the text without the white space around it,
    // so "\t 42 \r\n" gives "42".
    std::optional<std::string> keys;
};

TEST(PastableKeys, an_entry_the_keypad_could_type_pastes_and_anything_else_is_refused)
{
    // Nineteen digits fill an entry, and a point does not count as one: 17 digits, a point and 2
    // more pass, but a third decimal makes 20 digits and is refused.
    const std::string nineteen = "1234567890123456789";
    // Leading zeros do not use up the nineteen digits, but they do count towards the length: 23
    // zeros and one more character make 24 and pass.
    const std::string zeros(23, '0');
    const PasteCase cases[] = {
        { "", "1234.5", "1234.5" },
        { "", "1234.5\n", "1234.5" },
        { "", "\t 42 \r\n", "42" },
        { "", ".5", ".5" },
        { "", "0.0000", "0.0000" },
        { "", nineteen, nineteen },
        { "", nineteen + "0", std::nullopt },
        { "", "10000000000000000001", std::nullopt },
        { "", nineteen + ".", nineteen + "." },
        { "", "12345678901234567.12", "12345678901234567.12" },
        { "", "12345678901234567.123", std::nullopt },
        { "", "0.0001", "0.0001" },
        { "", zeros + "1", zeros + "1" },
        { "", zeros + ".", zeros + "." },
        { "", zeros + "01", std::nullopt }, // 25 characters
        { "", "1.23456", std::nullopt },
        { "", "1.2.3", std::nullopt },
        { "", "-5", std::nullopt },
        { "", "+5", std::nullopt },
        { "", "1,234", std::nullopt },
        { "", "1e3", std::nullopt },
        { "", "5+3=", std::nullopt },
        { "", "1 2", std::nullopt },
        { "", "12\n34", std::nullopt },
        { "", "c", std::nullopt },
        { "", "", std::nullopt },
        { "", " \n", std::nullopt },
        { "", "\xd9\xa1\xd9\xa2", std::nullopt }, // Arabic-Indic digits
        // Pasted keys go on with an entry being typed, within its limits.
        { "12", "3.5", "3.5" },
        { "12.34", "5", "5" },
        { "12.3456", "7", std::nullopt },
        { "12.3", ".4", std::nullopt },
        { "12", nineteen.substr(0, 17), nineteen.substr(0, 17) },
        { "12", nineteen.substr(0, 18), std::nullopt },
        { "0.00", "12", "12" },
        // After an operator the next digit begins a new entry.
        { "12.3456+", "1.2345", "1.2345" },
        { "1234567890123456789+", nineteen, nineteen },
    };
    for (const PasteCase& c : cases) {
        const Keypad keypad(c.typed);
        EXPECT_EQ(PastableKeys(c.text, keypad.calculator.state), c.keys) << c.typed << " then " << c.text;
    }
}

TEST(PastableKeys, the_check_changes_nothing)
{
    // The entry after the plus has two decimals, so one more digit fits, while three more would
    // make five where four are allowed.
    Keypad keypad("5+12.34");
    // A copy taken before the two checks, so that a change to the live state shows up as a
    // difference.
    const CalcState before = keypad.calculator.state;
    const int items = keypad.calculator.list.Count();
    ASSERT_TRUE(PastableKeys("5", keypad.calculator.state));
    ASSERT_FALSE(PastableKeys("567", keypad.calculator.state)); // a fifth decimal
    EXPECT_EQ(keypad.calculator.state.entryText, before.entryText);
    EXPECT_EQ(keypad.calculator.state.decimalsTyped, before.decimalsTyped);
    EXPECT_EQ(keypad.calculator.list.Count(), items);
    // A refusal is silent here: PastableKeys only returns no keys.
    EXPECT_EQ(keypad.calculator.beep.count(), 0);
}

} // namespace
} // namespace sumwright
