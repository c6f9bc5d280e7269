// A conversion page over in-memory lists: its note, its units, its default choice and OK.
#include "convert/convert_page.h"
#include "core/memory_calculator.h"

#include <gtest/gtest.h>

namespace sumwright {
namespace {

// Inheriting the calculator puts Press, engine, tape and display directly in reach of each test. A
// page gets the note and the two lists by reference from here, apart from the list that carries
// the tape.
struct ConvertPageTest : ::testing::Test, MemoryCalculator {
    MemoryText note;
    MemoryList from, to;
    ConfigFile config = ConfigFile::Parse("[Length]\nMeter=1\nInch=0.0254\nFoot=0.3048\n"
                                          "[Money Rates]\nEuro=1\nDollar=0.9\n[One]\nOnly=1\n[Empty]\n");
};

// Runs a page through its whole life: LoadUnits fills both lists, Apply converts with their
// selections, and ReleaseUnits empties them.
TEST_F(ConvertPageTest, lists_share_one_record_per_unit_and_propose_second_to_first)
{
    ConvertPage page("Length", note, from, to);
    page.LoadUnits(config);
    EXPECT_EQ(note.Text(), " ");
    ASSERT_EQ(from.Count(), 3);
    ASSERT_EQ(to.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(from.Text(i), to.Text(i));
        // Each item carries its unit's place among the page's records.
        EXPECT_EQ(from.ItemData(i), static_cast<std::uintptr_t>(i));
        EXPECT_EQ(to.ItemData(i), static_cast<std::uintptr_t>(i));
    }
    EXPECT_EQ(from.Text(1), "Inch");
    EXPECT_EQ(from.Selection(), 1);
    EXPECT_EQ(to.Selection(), 0);

    Press("10=");
    EXPECT_TRUE(page.Apply(engine));
    EXPECT_EQ(tape.line(2), "Inch -> Meter");
    // Comes after Apply, which still needs the selected items and the records their data points
    // to.
    page.ReleaseUnits();
    EXPECT_EQ(from.Count(), 0);
    EXPECT_EQ(to.Count(), 0);
}

TEST_F(ConvertPageTest, currency_pages_carry_the_note)
{
    // The name money has no section in the config, so its page loads no units, and it is not
    // enough like Money Rates to bring up the note.
    for (const auto& [section, currency] :
        { std::pair { "Money Rates", true }, { "money", false }, { "Length", false } }) {
        ConvertPage page(section, note, from, to);
        page.LoadUnits(config);
        EXPECT_EQ(note.Text() == kCurrencyNote, currency) << section;
        page.ReleaseUnits();
    }
}

TEST_F(ConvertPageTest, a_side_without_a_unit_fails_and_changes_nothing)
{
    // One lacks the second unit that would be the source, and Empty lacks both sides.
    for (const char* section : { "One", "Empty" }) {
        ConvertPage page(section, note, from, to);
        page.LoadUnits(config);
        Press("12+");
        // Taken anew in each round, because the second 12+ adds to the total and tape that the
        // first round left behind.
        const int lines = tape.lineCount();
        const std::string shown = display.Text();
        EXPECT_FALSE(page.Apply(engine)) << section;
        EXPECT_EQ(tape.lineCount(), lines);
        EXPECT_EQ(display.Text(), shown);
        page.ReleaseUnits();
    }
}

} // namespace
} // namespace sumwright
