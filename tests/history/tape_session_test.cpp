// TapeSession: notes, names, the undo history, the undo of a Clear, and the tape's sums.
#include "history/tape_session.h"
#include "tests/history/session_calculator.h"

#include <gtest/gtest.h>

namespace sumwright {
namespace {

// Inheriting SessionCalculator puts engine, tape, display and session in direct reach of each
// test. The listener keeps the kinds of change in the order they were announced, so a test can ask
// which came last.
struct TapeSessionTest : ::testing::Test, SessionCalculator {
    TapeSessionTest()
    {
        session.AddChangeListener([this](const TapeChange& change) { changes.push_back(change.kind); });
    }
    std::vector<TapeChange::Kind> changes;
};

TEST_F(TapeSessionTest, a_note_belongs_to_its_line_and_is_undone_and_redone)
{
    RunScript(engine, "12.5+4=");
    ASSERT_EQ(session.document().lineCount(), 3);
    EXPECT_EQ(session.SetNote(3, "lunch"), std::nullopt);
    EXPECT_EQ(session.document().NoteOfLine(3), "lunch");
    EXPECT_EQ(session.document().NoteOfLine(2), "");
    // "=" committed lines 2 and 3: the note is on the second of that event's lines.
    EXPECT_EQ(session.document().AnchorOf(3), (LineAnchor { 6, 1 }));

    // Typing after the note adds no undo step of its own, so the next Undo still takes back the
    // note although the tape has grown since.
    RunScript(engine, "1+");
    EXPECT_EQ(session.document().NoteOfLine(3), "lunch");
    ASSERT_TRUE(session.Undo());
    EXPECT_EQ(session.document().NoteOfLine(3), "");
    ASSERT_TRUE(session.Redo());
    EXPECT_EQ(session.document().NoteOfLine(3), "lunch");
    EXPECT_FALSE(session.Redo());
    EXPECT_EQ(changes.back(), TapeChange::Kind::Note);
}

TEST_F(TapeSessionTest, a_note_is_refused_for_a_missing_line_or_text_that_is_no_note)
{
    RunScript(engine, "5+3");
    struct Case {
        int line;
        std::string text;
    };
    const Case cases[] = {
        { 0, "x" }, { 2, "the in-progress row has no number" }, { 1, "two\nlines" }, { 1, "a\ttab" },
        { 1, std::string(501, 'x') }, { 1, "\xC3" }, { 1, "\xC2\x85" }, // NEL, a control character
    };
    for (const Case& c : cases)
        EXPECT_NE(session.SetNote(c.line, c.text), std::nullopt) << c.text;
    // The accepted side of the same limits: exactly 500 characters, and "\xC3\xA9" as a whole
    // two-byte character.
    EXPECT_EQ(session.SetNote(1, std::string(500, 'x')), std::nullopt);
    EXPECT_EQ(session.SetNote(1, "caf\xC3\xA9"), std::nullopt);
    EXPECT_EQ(session.undoHistory().NextUndo()->Name(), "Note");
}

TEST_F(TapeSessionTest, undo_of_a_clear_restores_the_cleared_tape_until_the_new_one_has_an_event)
{
    RunScript(engine, "5+3=");
    session.SetName("groceries");
    ASSERT_EQ(session.SetNote(1, "bread"), std::nullopt);
    const std::vector<std::string> before = Items();
    engine.PressKey('C');
    EXPECT_EQ(tape.lineCount(), 0);
    EXPECT_EQ(session.undoHistory().NextUndo()->Name(), "Clear");

    ASSERT_TRUE(session.Undo());
    EXPECT_EQ(Items(), before);
    EXPECT_EQ(display.Text(), "8");
    EXPECT_EQ(session.document().name(), "groceries");
    EXPECT_EQ(session.document().NoteOfLine(1), "bread");
    // Adding 2 to reach 10 shows that the engine's running total came back too, not just the text
    // on the display and tape.
    RunScript(engine, "+2=");
    EXPECT_EQ(display.Text(), "10");

    // The key 7 is an event on the new tape, and from then on the Clear can't be undone. The
    // earlier name and note steps are out of reach as well, since Undo finds nothing.
    engine.PressKey('c');
    RunScript(engine, "7");
    EXPECT_FALSE(session.Undo());
    EXPECT_EQ(Items().front(), "               7  ");
}

TEST_F(TapeSessionTest, redo_of_a_clear_clears_again)
{
    RunScript(engine, "5+3=C");
    ASSERT_TRUE(session.Undo());
    ASSERT_TRUE(session.Redo());
    EXPECT_EQ(tape.lineCount(), 0);
    EXPECT_EQ(display.Text(), "");
    EXPECT_TRUE(session.document().empty());
    // A redone Clear goes back on the undo side, so the pair can be repeated.
    EXPECT_TRUE(session.Undo());
    EXPECT_EQ(display.Text(), "8");
}

TEST_F(TapeSessionTest, a_clear_of_an_empty_tape_keeps_the_clear_undoable)
{
    // The second C finds an empty tape and must not take the place of the first as the step to
    // undo; one Undo brings back the 8.
    RunScript(engine, "4+4=CC");
    ASSERT_TRUE(session.Undo());
    EXPECT_EQ(display.Text(), "8");
}

TEST_F(TapeSessionTest, grand_total_sums_the_totals_at_equals_lines)
{
    // The "=" lines give 3.5 and 12, so the grand total is 15.5. The conversion then turns 12 feet
    // into 144 inches, which is not added.
    RunScript(engine, "1.5+2=3*4={Length|Foot=0.3048|Inch=0.0254}2+");
    // 3.5 and 12; the converted total and the entries are no "=" lines.
    EXPECT_TRUE(SameBits(session.document().grandTotal(), 3.5L + 12.0L));
    // Just "2+" counts here; the converted total after the last "=" is not an entry.
    EXPECT_EQ(session.document().entriesSinceTotal(), 1);
    RunScript(engine, "2+");
    EXPECT_EQ(session.document().entriesSinceTotal(), 2);
    RunScript(engine, "C");
    EXPECT_EQ(session.document().entriesSinceTotal(), 0);
    EXPECT_EQ(session.document().grandTotal(), 0);
}

TEST_F(TapeSessionTest, typed_keys_are_never_undone_and_a_rename_is)
{
    RunScript(engine, "5+");
    EXPECT_FALSE(session.Undo());
    // Each SetName is its own step, so one Undo goes back from the second name to the first and
    // leaves the typed 5 alone.
    session.SetName("rent");
    session.SetName("rent and heating");
    ASSERT_TRUE(session.Undo());
    EXPECT_EQ(session.document().name(), "rent");
    EXPECT_EQ(display.Text(), "5");
}

} // namespace
} // namespace sumwright
