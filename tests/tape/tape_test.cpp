// The tape's lines, the list's items in order, and the selection the window keeps in view.
#include "tape/memory_list.h"
#include "tape/tape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sumwright {
namespace {

// Collects what the list shows, to compare with the lines the tape holds. Without a reset in
// between, committed line i is also item i, and one more item below is for the entry in progress.
// The selection follows committed entries and totals, but not headers or unfinished text.
std::vector<std::string> Items(const ListPort& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.Text(i));
    return out;
}

struct TapeTest : ::testing::Test {
    MemoryList list;
    Tape tape { list };
};

TEST_F(TapeTest, first_in_progress_line_is_the_only_item)
{
    // The last argument says whether the line is committed; an operator of 0 shows as a blank.
    tape.TapeWrite("7", 0, false);
    EXPECT_EQ(Items(list), (std::vector<std::string> { "               7  " }));
    EXPECT_EQ(tape.lineCount(), 0);
    EXPECT_EQ(list.Selection(), -1);
}

TEST_F(TapeTest, committed_lines_then_a_single_blank)
{
    tape.TapeWrite("5", ' ', true);
    tape.TapeWrite("3", '+', true);
    tape.TapeWrite("8", '=', true);
    EXPECT_EQ(Items(list),
        (std::vector<std::string> { "               5  ", "               3 +", "               8 =", " " }));
    ASSERT_EQ(tape.lineCount(), 3);
    EXPECT_EQ(tape.line(2), "               8 =");
    // The last committed line is selected, not the blank item below it.
    EXPECT_EQ(list.Selection(), 2);
}

TEST_F(TapeTest, in_progress_line_replaces_the_blank_below_the_lines)
{
    tape.TapeWrite("12", ' ', true);
    tape.TapeWrite("1", 0, false);
    // Rewrites the same item instead of adding one. An empty entry is still padded to 18 blanks:
    // 16 for the number, one between and one for the operator.
    tape.TapeWrite("", 0, false);
    EXPECT_EQ(Items(list), (std::vector<std::string> { "              12  ", std::string(18, ' ') }));
    EXPECT_EQ(list.Selection(), 0);
}

TEST_F(TapeTest, long_text_is_never_cut)
{
    const std::string text(40, '9');
    tape.TapeWrite(text, '=', true);
    EXPECT_EQ(tape.line(0), text + " =");
    tape.TapeWrite(std::string(27, '1'), '+', true);
    // Past the 16 columns there is no padding: 27 digits, a blank and the operator make 29.
    EXPECT_EQ(tape.line(1).size(), 29u);
}

TEST_F(TapeTest, header_is_a_committed_line_and_keeps_the_selection)
{
    tape.TapeWrite("1", ' ', true);
    tape.TapeWrite("2", '+', true);
    tape.TapeWrite("3", 0, false);
    // The header takes the place of the unfinished "3", which does not become a line.
    tape.TapeWriteHeader("Inch -> Centimeter");
    EXPECT_EQ(tape.lineCount(), 3);
    EXPECT_EQ(Items(list),
        (std::vector<std::string> { "               1  ", "               2 +", "Inch -> Centimeter", " " }));
    EXPECT_EQ(list.Selection(), 1);
}

TEST_F(TapeTest, reset_empties_the_lines_but_not_the_list)
{
    tape.TapeWrite("1", ' ', true);
    tape.TapeReset();
    EXPECT_EQ(tape.lineCount(), 0);
    // The entry and the blank item are still shown; emptying the list is a separate step.
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(TapeTest, every_committed_line_keeps_the_kind_it_was_written_as)
{
    tape.TapeWrite("5", ' ', true);
    tape.TapeWrite("3", '+', true);
    tape.TapeWrite("8", '=', true);
    // Uncommitted text gets no kind, so it must not shift the kinds of the lines after it.
    tape.TapeWrite("12", 0, false);
    // A header whose text looks exactly like an entry line is still a header.
    tape.TapeWriteHeader("               5 +");
    tape.TapeWrite("20", 'c', true);
    ASSERT_EQ(tape.lineCount(), 5);
    // A blank or a plus makes an entry, '=' a total and 'c' a converted total.
    const std::vector<LineKind> kinds { LineKind::Entry, LineKind::Entry, LineKind::Total, LineKind::Header,
        LineKind::ConvertedTotal };
    for (int i = 0; i < tape.lineCount(); ++i)
        EXPECT_EQ(tape.lineKind(i), kinds[static_cast<std::size_t>(i)]) << "line " << i;
    // The kinds must go along with the lines, or the header written next would be reported as the
    // old first entry.
    tape.TapeReset();
    tape.TapeWriteHeader("a -> b");
    EXPECT_EQ(tape.lineKind(0), LineKind::Header);
}

TEST_F(TapeTest, the_commit_listener_hears_each_committed_line_once_it_is_shown)
{
    std::vector<std::string> heard;
    tape.SetCommitListener([&](int line) {
        // By then the list shows the line, with the fresh in-progress item below it.
        EXPECT_EQ(list.Text(line), tape.line(line));
        EXPECT_EQ(list.Count(), line + 2);
        heard.emplace_back(tape.line(line));
    });
    tape.TapeWrite("5", 0, false);
    tape.TapeWrite("5", ' ', true);
    tape.TapeWrite("3", 0, false);
    tape.TapeWriteHeader("Inch -> Foot");
    tape.TapeWrite("0", 'c', true);
    // Five writes give three calls, because the two uncommitted ones are not announced.
    EXPECT_EQ(heard, (std::vector<std::string> { "               5  ", "Inch -> Foot", "               0 c" }));
}

TEST_F(TapeTest, keeps_every_line_of_a_long_tape)
{
    // Nothing is dropped from the top as the tape grows, so an early index still finds its own
    // line.
    for (int i = 0; i < 5000; ++i)
        tape.TapeWrite(std::to_string(i), '+', true);
    ASSERT_EQ(tape.lineCount(), 5000);
    EXPECT_EQ(list.Count(), 5001);
    EXPECT_EQ(list.Text(4321), "            4321 +");
    EXPECT_EQ(tape.line(4999), "            4999 +");
    EXPECT_EQ(list.Selection(), 4999);
}

} // namespace
} // namespace sumwright
