// Which typed characters are keypad keys.
#include "core/memory_calculator.h"
#include "shell/key_path.h"

#include <gtest/gtest.h>

namespace sumwright {
namespace {

TEST(KeyForCharacter, keypad_characters_are_keys)
{
    // Most keys stand for themselves. The exceptions are Enter, which arrives as a carriage return
    // and means "=", and the small c and Escape, which both become C.
    const struct {
        char32_t typed;
        KeyCode key;
    } cases[] = {
        { '0', '0' },
        { '9', '9' },
        { '.', '.' },
        { '+', '+' },
        { '-', '-' },
        { '*', '*' },
        { '/', '/' },
        { '%', '%' },
        { '=', '=' },
        { '\r', '=' },
        { 'c', 'C' },
        { 'C', 'C' },
        { '\b', '\b' },
        { '\x1b', 'C' },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyForCharacter(c.typed), c.key) << static_cast<int>(c.typed);
}

// U+0135 and U+0130 end in the bytes 0x35 and 0x30, the codes of '5' and '0', so cutting a
// character down to one byte would turn them into digits. The newline is refused although the
// carriage return is a key.
TEST(KeyForCharacter, everything_else_is_refused)
{
    // n, p, r and s are the function buttons' identifiers; upper-cased they find nothing.
    for (const char32_t typed : { U'x', U'n', U'p', U'r', U's', U'N', U' ', U'\t', U'\n', U'\x7f', char32_t(200),
             char32_t(102), U'\u0135', U'\u0130', U'\U0001F600' })
        EXPECT_FALSE(KeyForCharacter(typed).has_value()) << static_cast<int>(typed);
}

TEST(TypeKeys, escape_clears_as_c_does)
{
    for (const char* clear : { "\x1b", "c" }) {
        MemoryCalculator typed;
        // The pending 5*3 must be gone: "2=" then leaves two lines, the entry and its total of 2.
        // A Clear that kept the multiplication would show another result.
        TypeKeys(typed.engine, std::string("5*3") + clear + "2=");
        EXPECT_EQ(typed.display.Text(), "2") << clear;
        EXPECT_EQ(typed.tape.lineCount(), 2) << clear;
        EXPECT_EQ(typed.beep.count(), 0) << clear;
    }
}

} // namespace
} // namespace sumwright
