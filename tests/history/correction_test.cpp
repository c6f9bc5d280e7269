// Corrections: a past entry changed, the tape recalculated as typing it so would give, or refused.
#include "history/history.h"
#include "tape/tape_export.h"
#include "tests/common/temp_dir.h"
#include "tests/history/same_calculator.h"
#include "tests/history/session_calculator.h"

#include <gtest/gtest.h>

namespace sumwright {
namespace {

// Types a key script into a live session, changes past lines through Correct, and checks the
// outcome against a second calculator that was given the corrected keys from the start. Accepted
// corrections must match that calculator while the recorded events stay as they were; refused ones
// must give an exact message and leave the tape, display, beep count and undo steps alone. The
// later tests carry corrections through further typing, export marks, undo and redo, notes, and a
// stored tape that is reopened.
struct Accepted {
    const char* name;
    const char* script;
    int line;
    const char* number;
    char op; // 0 keeps the line's operator
    const char* typed; // the script with the corrected entry typed in its place
};

TEST(Correction, gives_what_typing_the_corrected_keys_gives)
{
    const Accepted cases[] = {
        { "a number", "12.50+4.25+7.10=", 1, "12.05", 0, "12.05+4.25+7.10=" },
        { "an operator", "12.50+4.25+7.10=", 2, "4.25", '*', "12.50*4.25+7.10=" },
        { "number and operator", "12.50+4.25+7.10=", 3, "2", '/', "12.50+4.25/2=" },
        { "more decimals widen the totals", "5+3=", 1, "5.125", 0, "5.125+3=" },
        { "an entry begun after a total", "5+3=2+1=", 4, "7", 0, "5+3=7+1=" },
        { "an operator given after a total", "5+3=*4=", 4, "6", '-', "5+3=-6=" },
        { "before a conversion", "12={Length|Foot=0.3048|Metre=1}+1=", 1, "10", 0,
            "10={Length|Foot=0.3048|Metre=1}+1=" },
        { "after a conversion", "12={Length|Foot=0.3048|Metre=1}+1=", 5, "2.5", '*',
            "12={Length|Foot=0.3048|Metre=1}*2.5=" },
        { "a conversion between operator and entry", "5+{Length|Inch=0.0254|Foot=0.3048}3=", 4, "9", 0,
            "5+{Length|Inch=0.0254|Foot=0.3048}9=" },
        { "a percentage", "200%15+5=", 2, "20", 0, "200%20+5=" },
        { "after a percentage", "200%15+5=", 3, "10", '-', "200%15-10=" },
        { "an entry typed with CE", "12\b3+4=", 1, "99", 0, "99+4=" },
        { "CE before the entry stays", "5+\b3=", 2, "8", 0, "5+\b8=" },
        { "a changed waiting operator", "5+-3=", 2, "4", '*', "5+*4=" },
        { "the entry being typed follows", "5+3+12", 2, "4", 0, "5+4+12" },
    };
    for (const Accepted& c : cases) {
        SessionCalculator live;
        RunScript(live.engine, c.script);
        // Copied before the correction, so the check further down compares with what was recorded
        // by typing.
        const std::string events(live.session.document().events().codes());
        const std::optional<char> op = c.op != 0 ? std::optional(c.op) : std::nullopt;
        // An empty optional means the correction was accepted. ASSERT leaves the whole test
        // otherwise, since the comparisons below mean nothing for an uncorrected tape.
        ASSERT_EQ(live.session.Correct(c.line, c.number, op), std::nullopt) << c.name;
        SessionCalculator typed;
        RunScript(typed.engine, c.typed);
        ExpectSameCalculator(live, typed, c.name);
        EXPECT_EQ(live.beep.count(), 0) << c.name;
        EXPECT_EQ(live.session.document().events().codes(), events) << c.name << ": events are never rewritten";
        // ExpectSameCalculator does not look into the document, so its grand total and entry count
        // are compared here.
        EXPECT_TRUE(SameBits(live.session.document().grandTotal(), typed.session.document().grandTotal())) << c.name;
        EXPECT_EQ(live.session.document().entriesSinceTotal(), typed.session.document().entriesSinceTotal()) << c.name;
    }
}

TEST(Correction, typing_goes_on_from_the_corrected_tape)
{
    SessionCalculator live;
    RunScript(live.engine, "12.50+4.25+");
    ASSERT_EQ(live.session.Correct(1, "10"), std::nullopt);
    RunScript(live.engine, "1=");
    MemoryCalculator typed;
    RunScript(typed.engine, "10+4.25+1=");
    ExpectSameCalculator(live, typed, "typed after");
    ASSERT_EQ(live.session.Correct(2, "5"), std::nullopt);
    EXPECT_EQ(live.display.Text(), "16") << "no decimals typed any more";
}

// The script is a std::string because one case builds its keys at run time.
struct Refused {
    const char* name;
    std::string script;
    int line;
    std::string number;
    char op;
    const char* problem; // the message, word for word
};

// 0.0001 times 1e19 259 times, then 1e14: a total just below the largest extended number.
std::string NearTheLargestTotal()
{
    std::string script = "0.0001";
    for (int i = 0; i < 259; ++i)
        script += "*9999999999999999999";
    return script + "*100000000000000=";
}

TEST(Correction, is_refused_whole_when_the_tape_could_not_follow_it)
{
    const Refused cases[] = {
        { "a later operator on a zero total", "5=+3=", 1, "0", 0,
            "line 3 would be refused: its \"+\" would have no total to act on" },
        { "a result out of range", NearTheLargestTotal(), 1, "1000", 0,
            "line 261 would be refused: its result would be out of range" },
        { "a conversion out of range", "0.0001={Big|A=1e4930|B=1}", 1, "1000", 0,
            "line 3 would be refused: its conversion would fail" },
        { "a total", "5+3=", 3, "1", 0, "line 3 is a total, which follows from the entries" },
        { "a header", "5={Length|Foot=0.3048|Metre=1}", 3, "1", 0,
            "line 3 is a conversion's header, which follows from the conversion" },
        { "a converted total", "5={Length|Foot=0.3048|Metre=1}", 4, "1", 0,
            "line 4 is a converted total, which follows from the conversion" },
        { "a conversion in the entry", "5+3{Length|Inch=0.0254|Foot=0.3048}=", 4, "1", 0,
            "line 4 cannot be changed: a conversion was made while it was being typed" },
        { "the in-progress row", "5+3", 2, "1", 0, "there is no line 2 on the tape" },
        { "line 0", "5+3", 0, "1", 0, "there is no line 0 on the tape" },
        { "no operator on a first entry", "5+3=", 1, "1", '+',
            "line 1 began a calculation and has no operator to change" },
        { "not an entry's operator", "5+3=", 2, "1", '=', "an operator is one of + - * / %" },
        { "five decimals", "5+3=", 1, "1.23456", 0, "a number has at most 4 decimals" },
        { "two points", "5+3=", 1, "1.2.3", 0, "a number is digits with at most one point" },
        { "a sign", "5+3=", 1, "-1", 0, "a number is digits with at most one point" },
        { "no digit", "5+3=", 1, ".", 0, "a number needs a digit" },
        { "20 significant digits", "5+3=", 1, "12345678901234567890", 0, "a number has at most 19 significant digits" },
        { "25 characters", "5+3=", 1, "0000000000000000000000001", 0, "a number holds at most 24 characters" },
    };
    for (const Refused& c : cases) {
        SessionCalculator live;
        RunScript(live.engine, c.script);
        const std::vector<std::string> items = live.Items();
        const std::string display = live.display.Text();
        // Counted after the script has run, so that only a beep from the correction itself would
        // show as a difference.
        const long long beeps = live.beep.count();
        const std::optional<char> op = c.op != 0 ? std::optional(c.op) : std::nullopt;
        EXPECT_EQ(live.session.Correct(c.line, c.number, op), c.problem) << c.name;
        EXPECT_EQ(live.Items(), items) << c.name;
        EXPECT_EQ(live.display.Text(), display) << c.name;
        EXPECT_EQ(live.beep.count(), beeps) << c.name << ": a refused correction makes no sound";
        // No script here clears the tape or sets a note, so a step to undo could come only from
        // the refused correction.
        EXPECT_FALSE(live.session.CanUndo()) << c.name;
        EXPECT_TRUE(live.session.document().corrections().empty()) << c.name;
    }
}

TEST(Correction, is_refused_when_it_would_divide_by_zero)
{
    // Tries 8/0 on a separate calculator first: a beep means the engine refuses it, and only then
    // can a correction to a zero divisor be refused for that reason.
    MemoryCalculator probe;
    probe.Press("8/0=");
    if (probe.beep.count() == 0)
        GTEST_SKIP() << "this engine does not refuse a division by zero";
    SessionCalculator live;
    RunScript(live.engine, "8/2=");
    EXPECT_EQ(live.session.Correct(2, "0"), "line 2 would be refused: it would divide by zero");
    EXPECT_EQ(live.display.Text(), "4");
}

TEST(Correction, marks_the_line_with_what_was_first_typed)
{
    SessionCalculator live;
    RunScript(live.engine, "12.50+4.25+7.10=");
    ASSERT_EQ(live.session.SetNote(1, "lunch"), std::nullopt);
    ASSERT_EQ(live.session.Correct(1, "12.05"), std::nullopt);
    ASSERT_EQ(live.session.Correct(2, "4.52", '-'), std::nullopt);
    ASSERT_EQ(live.session.Correct(2, "4.25", '*'), std::nullopt);
    EXPECT_EQ(TapeText(live.tape, live.display.Text(), live.session),
        "           12.05    was 12.50  lunch\n"
        "            4.25 *  was 4.25 +\n"
        "            7.10 +\n"
        "           58.31 =\n"
        "\n"
        "58.31\n");
    EXPECT_EQ(TapeCsv(live.tape, live.session),
        "text,operator,note,was\r\n12.05,,lunch,was 12.50\r\n4.25,*,,was 4.25 +\r\n7.10,+,,\r\n58.31,=,,\r\n");
    EXPECT_EQ(live.Items()[0], "           12.05  ") << "the keypad's tape shows the line alone";
}

// Typing leaves no step, so there are exactly three: correction, note, correction. Undoing them
// gives 10+4.25 = 14.25, then removes the note, then gives 12.50+4.25 = 16.75, and a fourth undo
// finds nothing.
TEST(Correction, undo_and_redo_take_corrections_and_notes_in_turn)
{
    SessionCalculator live;
    RunScript(live.engine, "12.50+4.25=");
    ASSERT_EQ(live.session.Correct(1, "10"), std::nullopt);
    ASSERT_EQ(live.session.SetNote(1, "taxi"), std::nullopt);
    ASSERT_EQ(live.session.Correct(2, "5"), std::nullopt);
    EXPECT_EQ(live.display.Text(), "15");
    EXPECT_EQ(live.session.undoHistory().NextUndo()->Name(), "Correction");

    ASSERT_TRUE(live.session.Undo());
    EXPECT_EQ(live.display.Text(), "14.25");
    ASSERT_TRUE(live.session.Undo());
    EXPECT_EQ(live.session.document().NoteOfLine(1), "");
    ASSERT_TRUE(live.session.Undo());
    EXPECT_EQ(live.display.Text(), "16.75");
    // Was counts lines from 0, while Correct, SetNote and NoteOfLine count from 1.
    EXPECT_EQ(live.session.Was(0), "");
    EXPECT_FALSE(live.session.Undo());

    ASSERT_TRUE(live.session.Redo());
    ASSERT_TRUE(live.session.Redo());
    ASSERT_TRUE(live.session.Redo());
    EXPECT_EQ(live.display.Text(), "15");
    EXPECT_EQ(live.session.document().NoteOfLine(1), "taxi");
    EXPECT_EQ(live.session.Was(0), "was 12.50");
    EXPECT_EQ(live.beep.count(), 0);
}

TEST(Correction, an_undo_that_keys_typed_since_would_refuse_changes_nothing)
{
    SessionCalculator live;
    RunScript(live.engine, "0=");
    ASSERT_EQ(live.session.Correct(1, "5"), std::nullopt);
    RunScript(live.engine, "+3="); // the "+" acts on the total 5
    std::string problem;
    EXPECT_FALSE(live.session.Undo(&problem));
    EXPECT_EQ(problem, "line 3 would be refused: its \"+\" would have no total to act on");
    EXPECT_EQ(live.display.Text(), "8");
    EXPECT_TRUE(live.session.CanUndo()) << "the step stays to be taken later";
}

TEST(Correction, a_note_stays_with_its_line)
{
    SessionCalculator live;
    RunScript(live.engine, "1+2+3=");
    ASSERT_EQ(live.session.SetNote(3, "third"), std::nullopt);
    ASSERT_EQ(live.session.Correct(1, "1000.25"), std::nullopt);
    EXPECT_EQ(live.session.document().NoteOfLine(3), "third");
    EXPECT_EQ(live.display.Text(), "1005.25");
}

TEST(Correction, a_reopened_tape_keeps_its_corrections)
{
    TempDir dir;
    std::string problem;
    auto history = History::Open(dir.path() / "history.sqlite3", HistoryMode::Write, problem);
    ASSERT_TRUE(history) << problem;
    std::int64_t id = 0;
    {
        SessionCalculator typed;
        typed.session.AttachHistory(history.get());
        RunScript(typed.engine, "12.50+4.25+7.10=");
        ASSERT_EQ(typed.session.Correct(1, "12.05"), std::nullopt);
        ASSERT_EQ(typed.session.Correct(2, "3", '*'), std::nullopt);
        ASSERT_EQ(typed.session.Correct(2, "4", '*'), std::nullopt);
        ASSERT_TRUE(typed.session.Undo());
        history->Flush();
        id = typed.session.storedId();
    }
    // The first calculator is gone by now, so its tape is no longer the current one of a session
    // when it is reopened.
    SessionCalculator reopened(5000);
    reopened.session.AttachHistory(history.get());
    ASSERT_EQ(reopened.session.Reopen(id), std::nullopt);
    EXPECT_EQ(reopened.display.Text(), "43.25");
    EXPECT_EQ(reopened.Items()[1], "               3 *");
    EXPECT_EQ(reopened.session.Was(0), "was 12.50");
    EXPECT_EQ(reopened.session.Was(1), "was 4.25 +");
    EXPECT_EQ(reopened.session.document().corrections().size(), 2u);
    RunScript(reopened.engine, "+1=");
    EXPECT_EQ(reopened.display.Text(), "44.25");
}

} // namespace
} // namespace sumwright
