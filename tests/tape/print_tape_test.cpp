// PrintTape through a recording printer: where every line and the display's text land, page by page.
#include "tape/memory_list.h"
#include "tape/print_tape.h"
#include "tape/tape.h"
#include "tests/tape/recording_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sumwright {
namespace {

// Matches the default lineHeight of RecordingPrinter, so row n of a page is expected at y = n *
// kLine. The tests fill a tape, run PrintTape against the recorder and compare the recorded
// places, texts and call order. The display comes one empty row below the last tape line, or at
// the top of the next page when it does not fit there.
constexpr int kLine = 12;

struct PrintTapeTest : ::testing::Test {
    MemoryList list;
    Tape tape { list };
    RecordingPrinter printer;

    // Committed lines "line 0", "line 1", ...
    void AddLines(int count)
    {
        for (int i = 0; i < count; ++i)
            tape.TapeWriteHeader("line " + std::to_string(i));
    }
};

TEST_F(PrintTapeTest, after_clear_only_the_empty_display_text_at_one_line_height)
{
    EXPECT_TRUE(PrintTape(tape, "", printer));
    // The empty row is kept even with no tape above it, which puts the display at y 12.
    EXPECT_EQ(printer.drawn, (std::vector<Drawn> { { 0, 20, kLine, "" } }));
    // Release comes last, and the first page needs no call of its own.
    EXPECT_EQ(printer.calls, (std::vector<std::string> { "start", "draw", "end", "release" }));
}

TEST_F(PrintTapeTest, every_line_in_full_then_the_display_after_one_empty_line)
{
    // Wider than the 16 columns in which numbers are right-aligned, so this line shows that
    // printing does not cut text.
    const std::string wide(40, '9');
    tape.TapeWrite("5", ' ', true);
    tape.TapeWrite(wide, '+', true);
    tape.TapeWrite("8", '=', true);
    EXPECT_TRUE(PrintTape(tape, "8", printer));
    EXPECT_EQ(printer.drawn,
        (std::vector<Drawn> {
            { 0, 20, 0, "               5  " },
            { 0, 20, kLine, wide + " +" },
            { 0, 20, 2 * kLine, "               8 =" },
            { 0, 20, 4 * kLine, "8" },
        }));
}

TEST_F(PrintTapeTest, the_in_progress_line_is_left_out)
{
    tape.TapeWrite("12", ' ', true);
    tape.TapeWrite("34", 0, false);
    // Makes sure the unfinished line really is in the list, so that its absence from the print
    // means something.
    ASSERT_EQ(list.Count(), 2);
    PrintTape(tape, "12", printer);
    EXPECT_EQ(printer.drawn, (std::vector<Drawn> { { 0, 20, 0, "              12  " }, { 0, 20, 2 * kLine, "12" } }));
}

// Where the last tape line and the display land, as (page, line number on that page).
struct PageCase {
    const char* name;
    int lines;
    int pageHeight;
    std::pair<int, int> lastLine;
    std::pair<int, int> display;
};

TEST_F(PrintTapeTest, lines_that_do_not_fit_start_the_next_page_at_the_top)
{
    // A height of 60 holds rows 0 to 4. Three lines put the display in row 4, which ends exactly
    // at 60. Four lines would put it in row 5, ending at 72, so it moves to row 0 of the next page
    // and the empty row is dropped. A height of 71 still holds five rows, since a sixth would end
    // at 72.
    const PageCase cases[] = {
        { "display_fits_on_the_last_line", 3, 5 * kLine, { 0, 2 }, { 0, 4 } },
        { "empty_line_fits_but_not_the_display", 4, 5 * kLine, { 0, 3 }, { 1, 0 } },
        { "page_full_of_tape", 5, 5 * kLine, { 0, 4 }, { 1, 0 } },
        { "one_line_over", 6, 5 * kLine, { 1, 0 }, { 1, 2 } },
        { "part_line_at_the_bottom_is_not_used", 6, 6 * kLine - 1, { 1, 0 }, { 1, 2 } },
        { "exactly_two_pages_of_tape", 10, 5 * kLine, { 1, 4 }, { 2, 0 } },
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's tape would carry lines over from one case to the next.
        MemoryList caseList;
        Tape caseTape(caseList);
        for (int i = 0; i < c.lines; ++i)
            caseTape.TapeWriteHeader("line " + std::to_string(i));
        RecordingPrinter p;
        p.pageHeight = c.pageHeight;
        PrintTape(caseTape, "total", p);
        // The empty row is not drawn, so only the display adds to the count. Stopping here on a
        // mismatch also protects the index of the last tape line below.
        ASSERT_EQ(p.drawn.size(), static_cast<std::size_t>(c.lines + 1));
        const Drawn& last = p.drawn[p.drawn.size() - 2];
        const Drawn& display = p.drawn.back();
        EXPECT_EQ(
            last, (Drawn { c.lastLine.first, 20, c.lastLine.second * kLine, "line " + std::to_string(c.lines - 1) }));
        EXPECT_EQ(display, (Drawn { c.display.first, 20, c.display.second * kLine, "total" }));
        // No further page is begun after the display.
        EXPECT_EQ(p.page, c.display.first);
    }
}

TEST_F(PrintTapeTest, a_long_tape_prints_whole_every_page_from_the_top)
{
    AddLines(250);
    // The height is 485: forty rows take 480, and the 5 left over stay unused.
    printer.pageHeight = 40 * kLine + 5;
    PrintTape(tape, "done", printer);

    ASSERT_EQ(printer.drawn.size(), 251u);
    for (int i = 0; i < 250; ++i) {
        const Drawn& d = printer.drawn[static_cast<std::size_t>(i)];
        EXPECT_EQ(d, (Drawn { i / 40, 20, i % 40 * kLine, "line " + std::to_string(i) }));
    }
    // Line 249 is the tenth on page 6; the display follows after one empty line.
    EXPECT_EQ(printer.drawn.back(), (Drawn { 6, 20, 11 * kLine, "done" }));
    for (const Drawn& d : printer.drawn)
        EXPECT_LE(d.y + kLine, printer.pageHeight);
}

TEST_F(PrintTapeTest, page_smaller_than_a_line_still_gets_every_line)
{
    AddLines(2);
    // No line fits on such a page, so one at the top must be drawn anyway, or none could ever be
    // placed.
    printer.pageHeight = kLine - 1;
    PrintTape(tape, "d", printer);
    EXPECT_EQ(
        printer.drawn, (std::vector<Drawn> { { 0, 20, 0, "line 0" }, { 1, 20, 0, "line 1" }, { 2, 20, 0, "d" } }));
}

TEST_F(PrintTapeTest, failed_start_draws_nothing_and_still_releases)
{
    AddLines(3);
    printer.startWorks = false;
    EXPECT_FALSE(PrintTape(tape, "3", printer));
    EXPECT_TRUE(printer.drawn.empty());
    // A document that did not start is not ended, but the printer is still released.
    EXPECT_EQ(printer.calls, (std::vector<std::string> { "start", "release" }));
}

TEST_F(PrintTapeTest, failed_end_is_reported_after_everything_was_drawn)
{
    AddLines(2);
    printer.endWorks = false;
    EXPECT_FALSE(PrintTape(tape, "x", printer));
    // The three draws are two tape lines and the display; release follows even a failed end.
    EXPECT_EQ(printer.calls, (std::vector<std::string> { "start", "draw", "draw", "draw", "end", "release" }));
}

} // namespace
} // namespace sumwright
