// The engine driven by key transcripts: display, tape items, beeps and registers.
#include "core/engine.h"
#include "core/memory_calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sumwright {
namespace {

// "%16s %c": the text right-aligned in 16 columns, a blank, the operator.
std::string Line(const std::string& text, char op)
{
    // The size test guards an unsigned subtraction: for the nineteen digits of a full entry, 16 -
    // 19 would wrap to a huge count. Longer text is not cut, it just gets no padding, so "5" gives
    // 18 characters and a full entry 21.
    return std::string(text.size() < 16 ? 16 - text.size() : 0, ' ') + text + ' ' + op;
}

// The fixture is the calculator, so a test can press keys and read the tape directly. Tests that
// loop over cases build a fresh one for each case instead.
struct EngineTest : ::testing::Test, MemoryCalculator { };

struct Transcript {
    const char* name;
    const char* keys;
    // Empty when no operator has applied an entry, or after Clear.
    const char* display;
    long long beeps;
};

TEST_F(EngineTest, transcripts_give_the_expected_display)
{
    // The display takes the largest number of decimals entered since Clear, so 2.5 then times 4
    // shows 10.0, and ties go to the even digit: 2.25 at one place is 2.2. A percent takes that
    // share of the running total, so 50+10%10= is 10 % of 60. An equals straight after the percent
    // sign just replaces it, leaving 50 + 10.
    const Transcript cases[] = {
        { "chained_sum", "5+3=", "8", 0 },
        { "decimals", "1.5+2.25=", "3.75", 0 },
        { "precision_is_sticky", "2.5=*4=", "10.0", 0 },
        { "percent_of_total", "200%5=", "10", 0 },
        { "equals_only_replaces_the_waiting_percent", "50+10%=", "60", 0 },
        { "percent_after_sum", "50+10%10=", "6", 0 },
        { "negative_total", "5-8=", "-3", 0 },
        { "tie_to_even_down", "5/2=", "2", 0 },
        { "tie_to_even_up", "7/2=", "4", 0 },
        { "product_rounded_to_one_decimal", "1.5*1.5=", "2.2", 0 },
        { "percent_factor_above_a_hundredth", "5%50=", "3", 0 },
        { "just_below_zero_shows_no_sign", ".5-.3-.2=", "0.0", 0 },
        { "negative_zero_shows_no_sign", "5-8=*0=", "0", 0 },
        { "typed_trailing_zeros_count", "1.5000+1=", "2.5000", 0 },
        { "point_first_entry", ".5+", "0.5", 0 },
        { "half_of_a_tenth", ".1/2=", "0.0", 0 },
        { "tenth_times_four_and_a_half", ".1*4.5=", "0.4", 0 },
        { "operator_first_beeps", "+", "", 1 },
        { "clear_forgets_the_waiting_multiply", "5*C3+4=", "7", 0 },
        { "clear_forgets_the_waiting_minus", "5-c3=", "3", 0 },
        { "clear_resets_the_display_precision", "2.5=c3=", "3", 0 },
        { "clear_forgets_a_typed_point", "1.5c.5+", "0.5", 0 },
        { "operator_after_clear_beeps", "5c+", "", 1 },
        { "backspace_over_the_point_clears_it", "1.\b5+", "15", 0 },
        { "fifth_decimal_beeps", "1.23456", "", 1 },
        { "second_point_beeps", "1.2.", "", 1 },
        { "deleted_decimals_do_not_count", "1.25\b\b\b+1=", "2", 0 },
        { "lower_case_c_clears", "5+3=c", "", 0 },
        { "second_equals_writes_nothing", "5+3==", "8", 0 },
    };
    for (const Transcript& c : cases) {
        SCOPED_TRACE(c.name);
        // Total, precision and beep count outlast a calculation, so reusing one calculator would
        // let a row affect the next.
        MemoryCalculator fresh;
        fresh.Press(c.keys);
        EXPECT_EQ(fresh.display.Text(), c.display);
        EXPECT_EQ(fresh.beep.count(), c.beeps);
    }
}

TEST_F(EngineTest, sum_writes_entries_and_total)
{
    Press("5+3=");
    // The first entry has no operator because none was waiting; each later one carries the
    // operator that joined it to the total. The last item is a blank that follows a total.
    EXPECT_EQ(Items(), (std::vector<std::string> { Line("5", ' '), Line("3", '+'), Line("8", '='), " " }));
    // The blank item is in the list but not counted as a tape line, and the selection, counted
    // from zero, rests on the total.
    EXPECT_EQ(tape.lineCount(), 3);
    EXPECT_EQ(list.Selection(), 2);
}

TEST_F(EngineTest, display_changes_only_when_an_operator_applies_an_entry)
{
    Press("12.5");
    EXPECT_EQ(display.Text(), "");
    Press("+");
    EXPECT_EQ(display.Text(), "12.5");
    // The backspace empties the entry, which counts as zero, so applying it leaves 12.5.
    Press("7\b-");
    EXPECT_EQ(display.Text(), "12.5");
}

TEST_F(EngineTest, sticky_precision_lines)
{
    Press("2.5=*4=");
    // There is one blank item, at the end: the blank after the first total has given way to the
    // entry 4. The multiply pressed after equals writes no line of its own.
    EXPECT_EQ(Items(),
        (std::vector<std::string> { Line("2.5", ' '), Line("2.5", '='), Line("4", '*'), Line("10.0", '='), " " }));
}

TEST_F(EngineTest, division_by_zero_is_refused)
{
    // Every entry that reads as zero: the operator after it beeps, and the entry stays in
    // progress with nothing written, so CE and another number mend it.
    for (const std::string zero : { "0", "0.00", ".", "5\b" }) {
        SCOPED_TRACE(zero);
        MemoryCalculator fresh;
        fresh.Press("7/" + zero);
        // Copies taken before the refused key, so the comparisons cover all that CalcState's
        // equality covers and the whole list, not just the total.
        const CalcState before = fresh.state;
        const std::vector<std::string> items = fresh.Items();
        fresh.Press("=");
        EXPECT_EQ(fresh.beep.count(), 1);
        EXPECT_TRUE(fresh.state == before);
        EXPECT_EQ(fresh.Items(), items);
        // Still the 7 that the division key applied.
        EXPECT_EQ(fresh.display.Text(), "7");
        // Deletes exactly what is left of the entry, which is nothing for "5\b". 7 / 2 is 3.5 and
        // shows as 4, so the decimals deleted from "0.00" no longer count towards the precision.
        fresh.Press(std::string(fresh.state.entryText.size(), '\b') + "2=");
        EXPECT_EQ(fresh.Items(), (std::vector<std::string> { Line("7", ' '), Line("2", '/'), Line("4", '='), " " }));
    }
}

TEST_F(EngineTest, zero_divided_by_zero_is_refused)
{
    Press("0/0+");
    EXPECT_EQ(beep.count(), 1);
    // The first zero is committed normally; the second stays on its line as an entry in progress,
    // without an operator.
    EXPECT_EQ(Items(), (std::vector<std::string> { Line("0", ' '), "               0  " }));
    // The refused plus must not replace the division still waiting for a divisor.
    EXPECT_EQ(state.pendingOp, '/');
}

TEST_F(EngineTest, clear_starts_a_fresh_calculation)
{
    // Whatever was under way, Clear leaves the registers, tape and display as at start.
    for (const char* keys : { "5*", "1.5+2.25=*3.1", "7/0", "12+\b", "2.5=", "999*" }) {
        SCOPED_TRACE(keys);
        MemoryCalculator fresh;
        fresh.Press(keys);
        fresh.Press("C");
        EXPECT_TRUE(fresh.state == CalcState {});
        // Needed besides the equality above, because -0.0 compares equal to 0.0.
        EXPECT_FALSE(std::signbit(fresh.state.total));
        EXPECT_EQ(fresh.tape.lineCount(), 0);
        EXPECT_EQ(fresh.list.Count(), 0);
        EXPECT_EQ(fresh.display.Text(), "");
    }
}

TEST_F(EngineTest, a_calculation_after_clear_writes_only_its_own_lines)
{
    Press("5-c3=");
    // The 3 has no operator, so the minus pressed before Clear is gone, and so is the 5's line.
    EXPECT_EQ(Items(), (std::vector<std::string> { Line("3", ' '), Line("3", '='), " " }));
    EXPECT_EQ(beep.count(), 0);
}

TEST_F(EngineTest, operator_after_clear_beeps_and_writes_nothing)
{
    Press("5c+");
    EXPECT_EQ(beep.count(), 1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(tape.lineCount(), 0);
    // The refused plus is not left waiting either, or the next entry would carry it.
    EXPECT_TRUE(state == CalcState {});
}

TEST_F(EngineTest, emptied_entry_commits_as_blank_line)
{
    Press("5\b+");
    EXPECT_EQ(beep.count(), 0);
    // All 18 columns are blank: 16 for the text, a separator and the operator, since a first entry
    // has none.
    EXPECT_EQ(list.Text(0), std::string(18, ' '));
    // The emptied entry is applied as zero, and without a beep, unlike an operator with no entry
    // begun at all.
    EXPECT_EQ(display.Text(), "0");
    EXPECT_EQ(state.pendingOp, '+');
}

TEST_F(EngineTest, fifth_decimal_refused_then_backspace_reopens)
{
    Press("1.23456");
    // The 6 was refused, not stored and hidden, so one backspace removes the 5 and makes room for
    // the 9.
    EXPECT_EQ(state.entryText, "1.2345");
    Press("\b");
    EXPECT_EQ(state.entryText, "1.234");
    EXPECT_EQ(list.Text(0), Line("1.234", ' ').substr(0, 16) + "  ");
    Press("9");
    EXPECT_EQ(state.entryText, "1.2349");
    // The single beep is for the 6; neither the backspace nor the 9 adds one.
    EXPECT_EQ(beep.count(), 1);
}

TEST_F(EngineTest, backspace_after_operator_edits_the_committed_text)
{
    Press("12+\b");
    // The backspace works on a copy of the committed text, put on a new line as "1". The 12 on the
    // tape and in the total stays as it was.
    EXPECT_EQ(Items(), (std::vector<std::string> { Line("12", ' '), "               1  " }));
    EXPECT_EQ(state.total, 12);
    Press("3");
    // The digit starts a new entry, so the line reads 3 and not 13.
    EXPECT_EQ(list.Text(1), "               3  ");
    // One backspace removes the 3; the other two find nothing to delete and do not beep.
    Press("\b\b\b");
    EXPECT_EQ(list.Text(1), std::string(18, ' '));
    EXPECT_EQ(beep.count(), 0);
}

TEST_F(EngineTest, later_operator_replaces_the_waiting_one)
{
    Press("9+-");
    EXPECT_EQ(state.pendingOp, '-');
    // With no entry between the two operators, the second writes nothing and just takes the first
    // one's place, so the 4 is subtracted.
    EXPECT_EQ(tape.lineCount(), 1);
    Press("4=");
    EXPECT_EQ(display.Text(), "5");
}

struct EntryCase {
    const char* name;
    // A std::string, since some of the rows are built by joining runs of zeros.
    std::string keys;
    std::string entry; // the entry text after the keys
    long long beeps;
};

TEST_F(EngineTest, entry_holds_nineteen_significant_digits_in_twenty_four_characters)
{
    // Two limits apply together. Digits count from the first non-zero one, so the point still fits
    // after nineteen of them but the 5 behind it does not. The length counts all characters: 23
    // zeros and a point fill 24 places, and the 1 is refused though it would be the first
    // significant digit.
    const EntryCase cases[] = {
        { "twentieth_digit_beeps", "10000000000000000001", "1000000000000000000", 1 },
        { "twentieth_zero_beeps", "1" + std::string(19, '0'), "1000000000000000000", 1 },
        { "decimals_count", "12345678901234567.123", "12345678901234567.12", 1 },
        { "point_after_nineteen_digits", "1234567890123456789.5", "1234567890123456789.", 1 },
        { "leading_zeros_do_not_count", "000000000000000000001", "000000000000000000001", 0 },
        { "zeros_after_the_point_do_not_count", "0.0001", "0.0001", 0 },
        { "twenty_fifth_character_beeps", std::string(23, '0') + ".1", std::string(23, '0') + ".", 1 },
        { "twenty_fifth_zero_beeps", std::string(25, '0'), std::string(24, '0'), 1 },
        { "backspace_makes_room", "12345678901234567890\b5", "1234567890123456785", 1 },
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCalculator fresh;
        fresh.Press(c.keys);
        EXPECT_EQ(fresh.state.entryText, c.entry);
        EXPECT_EQ(fresh.beep.count(), c.beeps);
    }
}

TEST_F(EngineTest, total_uses_exactly_the_digits_on_the_tape)
{
    // The twentieth digit is refused with a beep. Had it still reached the total, the result would
    // be ten times what the tape shows.
    Press("10000000000000000001=");
    EXPECT_EQ(beep.count(), 1);
    EXPECT_EQ(list.Text(0), Line("1000000000000000000", ' '));
    EXPECT_EQ(display.Text(), "1000000000000000000");
}

TEST_F(EngineTest, overflowing_result_is_refused_and_nothing_changes)
{
    // Each round multiplies by almost 1e19. An extended long double ends near 1.19e4932, so 259
    // rounds reach about 1e4921 and the next is refused; 300 rounds are sure to pass the limit.
    const std::string nines = std::string(19, '9') + "*";
    for (int i = 0; i < 300; ++i)
        Press(nines);
    const auto lines = tape.lineCount();
    const std::string shown = display.Text();
    const long double total = state.total;
    const long long beeps = beep.count();
    EXPECT_GT(beeps, 0);
    // The entry refused in the loop is still full, so this operator tries the same product again
    // and is refused with one more beep.
    Press("*");
    EXPECT_EQ(beep.count(), beeps + 1);
    EXPECT_EQ(tape.lineCount(), lines);
    EXPECT_EQ(display.Text(), shown);
    EXPECT_EQ(state.total, total);
    EXPECT_EQ(state.pendingOp, '*');
    // The entry stays open, so it can still be corrected with backspace.
    EXPECT_FALSE(state.startNewEntry);
}

TEST(ApplyOperator, table)
{
    EXPECT_EQ(ApplyOperator(6, '+', 2), 8);
    EXPECT_EQ(ApplyOperator(6, '-', 2), 4);
    EXPECT_EQ(ApplyOperator(6, '*', 2), 12);
    EXPECT_EQ(ApplyOperator(6, '/', 2), 3);
    // Division by zero is reported as NaN, which compares unequal even to itself, hence isnan.
    EXPECT_TRUE(std::isnan(ApplyOperator(6, '/', 0)));
    EXPECT_TRUE(std::isnan(ApplyOperator(0, '/', 0)));
    // The hundredth is the double nearest 0.01, a little large: 5 % of 200 is a little above 10.
    EXPECT_EQ(ApplyOperator(200, '%', 5), 10.00000000000000020817L);
    // This excess over 2.5 is why 5%50= shows 3: an exact tie would go to the even 2.
    EXPECT_EQ(ApplyOperator(5, '%', 50), 2.500000000000000052042L);
    // Equals hands back the new operand and ignores the old total.
    EXPECT_EQ(ApplyOperator(6, '=', 2), 2);
    // An unknown operator leaves the total alone. Where char is signed this one is negative, so it
    // also covers values below zero.
    EXPECT_EQ(ApplyOperator(6, static_cast<char>(200), 2), 6);
}

} // namespace
} // namespace sumwright
