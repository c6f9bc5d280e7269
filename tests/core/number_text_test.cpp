// Reading text as a number and formatting totals, by the program's own rules.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace sumwright {
namespace {

struct ReadCase {
    const char* text;
    // Compared exactly, so the reader must produce the very long double the compiler makes of the
    // literal.
    long double value;
};

TEST(ParseNumber, reads_the_longest_number_at_the_start)
{
    // Reading stops at the first character that cannot continue the number, so "1/3" is 1 and
    // "0x10" is 0, with no hexadecimal. An exponent mark without digits is dropped and the number
    // before it kept, as in "1e+".
    const ReadCase cases[] = {
        { "", 0.0L },
        { "   12.5", 12.5L },
        { "\t-3", -3.0L },
        { "+4", 4.0L },
        { "1.5e2", 150.0L },
        { "2.54E-2", 0.0254L },
        { "1/3", 1.0L },
        { "0x10", 0.0L },
        { "1e", 1.0L },
        { "1e+", 1.0L },
        { "7e-x", 7.0L },
        { ".5", 0.5L },
        { ".", 0.0L },
        { "1.2.3", 1.2L },
        { "abc", 0.0L },
        { "0.1", 0.1L },
        { "000.000120", 0.00012L },
        { "273.15", 273.15L },
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseNumber, counts_only_nineteen_significant_digits)
{
    // Digits past the nineteenth are cut, not rounded, but those before the point still count as
    // places: 23 digits become the first nineteen times 1e4.
    EXPECT_EQ(ParseNumber("12345678901234567891234"), 1234567890123456789e4L);
    // The three zeros after the point use up none of the nineteen digits, so the last digit kept
    // stands at the 22nd decimal place.
    EXPECT_EQ(ParseNumber("0.000123456789012345678999"), 1234567890123456789e-22L);
    EXPECT_EQ(ParseNumber("1234567890.123456789999"), 1234567890.123456789L);
    EXPECT_EQ(ParseNumber("1" + std::string(10000, '0')), INFINITY);
    // This exponent does not fit in 64 bits either, so it has to saturate; a wrapped value could
    // give an ordinary number.
    EXPECT_EQ(ParseNumber("1e99999999999999999999"), INFINITY);
    EXPECT_EQ(ParseNumber("1e-99999999999999999999"), 0.0L);
}

TEST(SignificantDigits, counts_from_the_first_non_zero_digit)
{
    // Zeros count once a non-zero digit has come before them: "0.0120" has three significant
    // digits, 1, 2 and the last 0. The point does not count.
    const struct {
        const char* text;
        std::size_t digits;
    } cases[] = {
        { "", 0 },
        { ".", 0 },
        { "0000", 0 },
        { "0.0001", 1 },
        { "0.0120", 3 },
        { "100", 3 },
        { "12.34", 4 },
        { "000000000000000000001", 1 },
        { "1234567890123456789.", 19 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SignificantDigits(c.text), c.digits) << '"' << c.text << '"';
}

struct FormatCase {
    long double value;
    int precision;
    const char* text;
};

TEST(FormatFixed, rounds_the_scaled_value_half_to_even)
{
    // The value is scaled by ten to the precision and then rounded: 0.125 at 2 becomes 12.5 and
    // goes to 12, while 0.375 becomes 37.5 and goes to 38. The sign is dropped when the digits
    // round to zero, so -0.004 gives 0.00 but -0.006 gives -0.01.
    const FormatCase cases[] = {
        { 0.0L, 0, "0" },
        { 8.0L, 0, "8" },
        { 3.75L, 2, "3.75" },
        { 2.5L, 0, "2" },
        { 3.5L, 0, "4" },
        { 0.125L, 2, "0.12" },
        { 0.375L, 2, "0.38" },
        { 2.25L, 1, "2.2" },
        { 10.0L, 1, "10.0" },
        { 0.05L, 4, "0.0500" },
        { -3.0L, 0, "-3" },
        { -2.5L, 0, "-2" },
        { -0.0L, 2, "0.00" },
        { -0.004L, 2, "0.00" },
        { -0.006L, 2, "-0.01" },
        { 9999999999999999999.0L, 0, "9999999999999999999" },
        { 123456789012345.6789L, 4, "123456789012345.6789" },
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.precision), c.text) << static_cast<double>(c.value) << " at " << c.precision;
}

TEST(FormatFixed, is_not_printf_rounding_of_the_binary_value)
{
    // 0.1L / 2 and 0.1L * 4.5 lie just above the ties; scaled in extended they land on them.
    EXPECT_EQ(FormatFixed(0.1L / 2, 1), "0.0");
    // Scaled by ten this is 4.5, whose even neighbour is 4; rounding the exact binary value would
    // give 0.5.
    EXPECT_EQ(FormatFixed(0.1L * 4.5L, 1), "0.4");
}

TEST(FormatFixed, writes_places_past_nineteen_digits_as_zeros)
{
    EXPECT_EQ(FormatFixed(1e30L, 2), "1" + std::string(30, '0') + ".00");
    EXPECT_EQ(FormatFixed(12345678901234567891.0L, 0), "12345678901234567890");
    // Twenty digits keep nineteen, so the final 5 is a tie: ...789.5 goes up to the even ...790,
    // and in the next case ...788.5 goes down to ...788.
    EXPECT_EQ(FormatFixed(12345678901234567895.0L, 0), "12345678901234567900");
    EXPECT_EQ(FormatFixed(12345678901234567885.0L, 0), "12345678901234567880");
    // At this size neighbouring extended values are 8 apart; both this value and the next are
    // multiples of 8 and so held exactly.
    EXPECT_EQ(FormatFixed(-99999999999999999960.0L, 1), "-99999999999999999960.0");
    EXPECT_EQ(FormatFixed(-99999999999999999992.0L, 1), "-99999999999999999990.0");
    // Sixteen digits and four decimals make twenty places, so the last zero lies past the
    // nineteenth digit.
    EXPECT_EQ(FormatFixed(1000000000000000.5L, 4), "1000000000000000.5000");
    EXPECT_EQ(FormatFixed(1e19L, 0), "10000000000000000000");

    const std::string largest = FormatFixed(LDBL_MAX, 4);
    EXPECT_EQ(largest.substr(0, 19), "1189731495357231765");
    // 4933 digits before the point, then the point and four decimals.
    EXPECT_EQ(largest.size(), 4933u + 5u);
    // From the twentieth character on there is nothing but zeros and the point.
    EXPECT_EQ(largest.find_first_not_of("0.", 19), std::string::npos);
}

} // namespace
} // namespace sumwright
