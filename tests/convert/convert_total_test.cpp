// Converting the total: factors, temperature offsets, tape and display, and refused conversions.
#include "convert/convert_total.h"
#include "core/memory_calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sumwright {
namespace {

// "%16s %c": the text right-aligned in 16 columns, a blank, the mark.
std::string Line(const std::string& text, char mark)
{
    // The size is unsigned, so without the comparison a text longer than 16 characters would make
    // the subtraction wrap round to a huge count of blanks.
    return std::string(text.size() < 16 ? 16 - text.size() : 0, ' ') + text + ' ' + mark;
}

// Temperature factors give the size of one degree relative to a Celsius degree. The zero points
// are not in the records; ConvertTotal supplies them by name.
const UnitRecord kCelsius { "1", "Celsius" };
const UnitRecord kFahrenheit { "0.5555555555555555556", "Fahrenheit" };
const UnitRecord kKelvin { "1", "Kelvin" };
// Only seven digits, so its error becomes visible in the results computed with it.
const UnitRecord kRoughFahrenheit { "0.5555556", "Fahrenheit" };

struct ConvertTest : ::testing::Test, MemoryCalculator { };

// Points to the shared records above, which outlive the table.
struct TemperatureCase {
    const UnitRecord* from;
    const UnitRecord* to;
    long double total;
    long double expected;
};

// In effect the source's zero point is taken off, the factors are applied and the target's zero
// point is added. For 212 Fahrenheit to Kelvin that is (212 - 32) * 5/9 + 273.15 = 373.15.
TEST_F(ConvertTest, all_nine_pairs_of_temperature_scales_give_the_standard_result)
{
    const TemperatureCase cases[] = {
        { &kCelsius, &kCelsius, 37, 37 },
        { &kCelsius, &kFahrenheit, 100, 212 },
        { &kCelsius, &kKelvin, -40, 233.15L },
        { &kFahrenheit, &kCelsius, -40, -40 },
        { &kFahrenheit, &kFahrenheit, 451, 451 },
        { &kFahrenheit, &kKelvin, 212, 373.15L },
        { &kKelvin, &kCelsius, 0, -273.15L },
        { &kKelvin, &kFahrenheit, 255.3722222222222222L, 0 },
        { &kKelvin, &kKelvin, 300, 300 },
    };
    for (const TemperatureCase& c : cases) {
        // Setting the total directly skips the keys, so values such as -40 need no typing and no
        // typed decimals play a part.
        state.total = c.total;
        ASSERT_TRUE(ConvertTotal(engine, c.from, c.to));
        EXPECT_NEAR(static_cast<double>(state.total), static_cast<double>(c.expected), 1e-12)
            << c.from->unitName << " -> " << c.to->unitName;
    }
}

TEST_F(ConvertTest, rough_fahrenheit_factor_writes_header_and_converted_line)
{
    Press("212=");
    ASSERT_TRUE(ConvertTotal(engine, &kRoughFahrenheit, &kCelsius));
    // (212 - 32) * 0.5555556 is 100.000008. The total keeps that, and the display shows 100
    // because no decimals were typed.
    EXPECT_NEAR(static_cast<double>(state.total), 100.000008, 1e-9);
    EXPECT_EQ(display.Text(), "100");
    // The list ends in a blank item that the tape does not count, so five items go with a line
    // count of four.
    EXPECT_EQ(Items(),
        (std::vector<std::string> {
            Line("212", ' '), Line("212", '='), "Fahrenheit -> Celsius", Line("100", 'c'), " " }));
    EXPECT_EQ(tape.lineCount(), 4);

    state.total = 100;
    ASSERT_TRUE(ConvertTotal(engine, &kCelsius, &kRoughFahrenheit));
    // The way back divides by the rough factor: 100 / 0.5555556 + 32 is 211.9999856.
    EXPECT_NEAR(static_cast<double>(state.total), 211.9999856, 1e-9);
    EXPECT_EQ(display.Text(), "212");
}

TEST_F(ConvertTest, shown_with_the_decimals_typed_since_the_last_clear)
{
    Press("0.00=");
    ASSERT_TRUE(ConvertTotal(engine, &kCelsius, &kKelvin));
    EXPECT_EQ(display.Text(), "273.15");
    EXPECT_EQ(Items()[3], Line("273.15", 'c'));

    // C forgets the two decimals typed before, so the same conversion of 0 now shows 273.
    Press("C0=");
    ASSERT_TRUE(ConvertTotal(engine, &kCelsius, &kKelvin));
    EXPECT_EQ(display.Text(), "273");
}

TEST_F(ConvertTest, typed_kelvin_zero_point_is_not_the_offset_exactly)
{
    Press("273.15=");
    ASSERT_TRUE(ConvertTotal(engine, &kKelvin, &kCelsius));
    // The typed value is read in extended precision, the offset is the nearest double, widened.
    EXPECT_NEAR(static_cast<double>(state.total), 2.27318e-14, 0.00001e-14);
    EXPECT_EQ(display.Text(), "0.00");
}

TEST_F(ConvertTest, a_unit_to_itself_keeps_the_total_but_still_writes_the_tape)
{
    Press("100=");
    ASSERT_TRUE(ConvertTotal(engine, &kCelsius, &kCelsius));
    EXPECT_EQ(state.total, 100);
    EXPECT_EQ(Items(),
        (std::vector<std::string> { Line("100", ' '), Line("100", '='), "Celsius -> Celsius", Line("100", 'c'), " " }));
}

struct FactorCase {
    const char* name;
    const char* fromFactor;
    const char* toFactor;
    long double total;
    long double expected;
};

// Reading takes leading blanks and then as much as forms a decimal number. Thus 1/3 counts as 1,
// 0x10 as 0, and 12abc after a blank as 12, which over 4 gives 3.
TEST_F(ConvertTest, factors_are_read_as_numbers_when_converting)
{
    // In the last case the total times the source factor would be 1e5000, beyond extended
    // precision, while the quotient of the factors is 1 and leaves the total whole.
    const FactorCase cases[] = {
        { "dozen_to_one", "12", "1", 3, 36 },
        { "inch_to_centimetre", "0.0254", "0.01", 1, 2.54L },
        { "exponent_form", "2.54E-2", "0.01", 1, 2.54L },
        { "fraction_reads_its_numerator", "1/3", "1", 6, 6 },
        { "hex_reads_as_zero", "0x10", "1", 6, 0 },
        { "word_reads_as_zero", "abc", "2", 6, 0 },
        { "reading_stops_at_a_letter", " 12abc", "4", 1, 3 },
        { "negative_factor", "-2", "1", 3, -6 },
        { "quotient_first_then_product", "1e4900", "1e4900", 1e100L, 1e100L },
    };
    for (const FactorCase& c : cases) {
        const UnitRecord from { c.fromFactor, "A" };
        const UnitRecord to { c.toFactor, "B" };
        state.total = c.total;
        ASSERT_TRUE(ConvertTotal(engine, &from, &to)) << c.name;
        // The allowance grows with the expected value but never falls below 1e-15, so the cases
        // expecting 0 still have some room.
        EXPECT_LE(std::fabs(state.total - c.expected), 1e-15L * std::fmax(1, std::fabs(c.expected))) << c.name;
    }
}

// The total is 2.54, but 1= typed no decimals, so the display rounds it to 3.
TEST_F(ConvertTest, inch_to_centimetre_adds_no_decimals_of_its_own)
{
    const UnitRecord inch { "0.0254", "Inch" };
    const UnitRecord centimetre { "0.01", "Centimetre" };
    Press("1=");
    ASSERT_TRUE(ConvertTotal(engine, &inch, &centimetre));
    EXPECT_EQ(display.Text(), "3");
}

// Both arguments are the same pointer here, and the factor divided by itself leaves 7.
TEST_F(ConvertTest, the_same_record_on_both_sides_converts)
{
    const UnitRecord foot { "0.3048", "Foot" };
    Press("7=");
    ASSERT_TRUE(ConvertTotal(engine, &foot, &foot));
    EXPECT_EQ(state.total, 7);
}

// A small letter or a trailing blank is enough to lose the zero points, even when the other side's
// name is exact. Only the factors apply then, and 10 stays 10 instead of becoming 283.15.
TEST_F(ConvertTest, offsets_need_the_exact_names)
{
    const UnitRecord celsius { "1", "celsius" };
    const UnitRecord kelvin { "1", "Kelvin " };
    state.total = 10;
    ASSERT_TRUE(ConvertTotal(engine, &celsius, &kKelvin));
    EXPECT_EQ(state.total, 10);
    ASSERT_TRUE(ConvertTotal(engine, &kCelsius, &kelvin));
    EXPECT_EQ(state.total, 10);
}

TEST_F(ConvertTest, long_unit_names_give_a_whole_header)
{
    const UnitRecord from { "1", std::string(40, 'f') };
    const UnitRecord to { "1", std::string(50, 't') };
    state.total = 1;
    ASSERT_TRUE(ConvertTotal(engine, &from, &to));
    EXPECT_EQ(tape.line(0), std::string(40, 'f') + " -> " + std::string(50, 't'));
}

// The conversion works on the total of 5, not on the entry: 5 * 12 / 1 = 60. Typing 3 afterwards
// extends the entry to 1.23, and the waiting plus then gives 61.23.
TEST_F(ConvertTest, converting_mid_entry_leaves_the_entry_and_waiting_operator)
{
    const UnitRecord foot { "12", "Foot" };
    const UnitRecord inch { "1", "Inch" };
    Press("5+1.2");
    const std::string totalText = state.totalText;
    ASSERT_TRUE(ConvertTotal(engine, &foot, &inch));
    EXPECT_EQ(state.total, 60);
    EXPECT_EQ(state.entryText, "1.2");
    EXPECT_FALSE(state.startNewEntry);
    EXPECT_EQ(state.pendingOp, '+');
    EXPECT_EQ(state.totalText, totalText);
    // The entry's in-progress line gave way to the header; its decimal counts for the precision.
    EXPECT_EQ(Items(), (std::vector<std::string> { Line("5", ' '), "Foot -> Inch", Line("60.0", 'c'), " " }));
    EXPECT_EQ(display.Text(), "60.0");

    Press("3=");
    EXPECT_EQ(Items(),
        (std::vector<std::string> {
            Line("5", ' '), "Foot -> Inch", Line("60.0", 'c'), Line("1.23", '+'), Line("61.23", '='), " " }));
    EXPECT_EQ(display.Text(), "61.23");
}

// The two flags make the test pass a null pointer in place of the record, whose contents are then
// not used.
struct FailureCase {
    const char* name;
    UnitRecord from;
    UnitRecord to;
    bool fromMissing;
    bool toMissing;
};

// ConvertTotal has to decide on refusal before it touches anything, so the state, the tape and the
// display are all compared with copies taken just before the call.
TEST_F(ConvertTest, refused_conversions_change_nothing)
{
    // The range cases fail at different steps: 1e4000 / 1e-4000 overflows as a quotient, 1e4000
    // over 1 only when multiplied by the total of 1e4000. An oversized target factor read as
    // infinity would otherwise turn the total into 0.
    const FailureCase cases[] = {
        { "to_factor_zero", { "1", "A" }, { "0", "B" }, false, false },
        { "to_factor_empty", { "1", "A" }, { "", "B" }, false, false },
        { "to_factor_not_a_number", { "1", "A" }, { "abc", "B" }, false, false },
        { "to_factor_negative_zero", { "1", "A" }, { "-0.000", "B" }, false, false },
        { "from_missing", {}, { "1", "B" }, true, false },
        { "to_missing", { "1", "A" }, {}, false, true },
        { "both_missing", {}, {}, true, true },
        { "quotient_beyond_range", { "1e4000", "A" }, { "1e-4000", "B" }, false, false },
        { "product_beyond_range", { "1e4000", "A" }, { "1", "B" }, false, false },
        { "to_factor_beyond_range", { "1", "A" }, { "1e99999", "B" }, false, false },
        { "from_factor_beyond_range", { "1e99999", "A" }, { "1e99999", "B" }, false, false },
    };
    for (const FailureCase& c : cases) {
        engine.ClearAll();
        // A total far up the range, and an entry whose decimals are not yet in the precision.
        Press("9=");
        // Set after 9= and before the new entry, so the huge total stays in place while 1.25 is
        // being typed.
        state.total = 1e4000L;
        Press("1.25");
        const CalcState before = state;
        const std::vector<std::string> items = Items();
        const int lines = tape.lineCount();
        const std::string shown = display.Text();

        EXPECT_FALSE(ConvertTotal(engine, c.fromMissing ? nullptr : &c.from, c.toMissing ? nullptr : &c.to)) << c.name;
        EXPECT_EQ(state.total, before.total) << c.name;
        EXPECT_EQ(state.precision, before.precision) << c.name;
        EXPECT_TRUE(state == before) << c.name;
        EXPECT_EQ(state.entryText, before.entryText) << c.name;
        EXPECT_EQ(Items(), items) << c.name;
        EXPECT_EQ(tape.lineCount(), lines) << c.name;
        EXPECT_EQ(display.Text(), shown) << c.name;
    }
}

// Zero is refused only as the target's factor, where it would be the divisor. As the source's
// factor it is an ordinary number, and 5 * 0 / 1 gives 0.
TEST_F(ConvertTest, a_from_factor_of_zero_makes_the_total_zero)
{
    const UnitRecord zero { "0", "Zero" };
    state.total = 5;
    ASSERT_TRUE(ConvertTotal(engine, &zero, &kCelsius));
    EXPECT_EQ(state.total, 0);
}

} // namespace
} // namespace sumwright
