// EscapedText: which bytes a message on the terminal may carry as they are.
#include "io/escaped_text.h"

#include <gtest/gtest.h>

namespace sumwright {
namespace {

TEST(EscapedText, control_bytes_and_the_backslash_are_written_out)
{
    const struct {
        std::string_view in;
        std::string_view out;
    } cases[] = {
        { "plain text, digits 12.5 and | * / %", "plain text, digits 12.5 and | * / %" },
        { "\x1b[2J\x1b]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07" },
        { std::string_view("a\0b", 3), "a\\x00b" },
        { "tab\there\r\n", "tab\\x09here\\x0D\\x0A" },
        { "\x1f\x20\x7e\x7f", "\\x1F ~\\x7F" },
        { "C:\\tape\\x41", "C:\\\\tape\\\\x41" },
        { "Größe \xe2\x86\x92 m\xff", "Größe \xe2\x86\x92 m\xff" }, // UTF-8 and other high bytes stay
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapedText(c.in), c.out) << c.out;
}

} // namespace
} // namespace sumwright
