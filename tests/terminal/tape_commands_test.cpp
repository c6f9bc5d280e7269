// @note, @name, @undo and @redo in the terminal mode: notes in the CSV, never in the batch report.
#include "core/memory_calculator.h"
#include "history/tape_session.h"
#include "shell/terminal/batch.h"
#include "shell/terminal/tape_commands.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sumwright {
namespace {

// A terminal session with the tape commands, over a fresh calculator.
struct Terminal {
    Terminal()
    {
        // Set before any input runs, so that the report can find the notes kept in tapes.
        session.marks = &tapes;
        AddTapeCommands(session, tapes);
    }
    int Type(const std::string& input)
    {
        std::istringstream in(input);
        return RunBatch(session, in, out, err);
    }

    // Members are built in this order and destroyed in reverse: tapes and session both take the
    // calculator's engine, so the calculator must come first.
    MemoryCalculator calculator;
    TapeSession tapes { calculator.engine };
    BatchSession session { calculator.engine, calculator.list, calculator.display, calculator.beep, {} };
    std::ostringstream out, err;
};

struct TapeCommandsTest : ::testing::Test, Terminal { };

TEST_F(TapeCommandsTest, a_note_shows_in_the_csv_and_succeeds_silently)
{
    session.csv = true;
    // One blank ends the line number and any further blank belongs to the note, hence the leading
    // blank in " two blanks". In the CSV a note with quotes or a comma is quoted and its quotes
    // are doubled.
    EXPECT_EQ(Type("12.50+4.25=\n@note 1 lunch, with \"tea\"\n@note 3  two blanks\n@name March\n"), 0);
    EXPECT_EQ(out.str(),
        "text,operator,note,was\r\n12.50,,\"lunch, with \"\"tea\"\"\",\r\n4.25,+,,\r\n16.75,=, two blanks,\r\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(tapes.document().name(), "March");
}

TEST_F(TapeCommandsTest, the_batch_report_shows_the_lines_exactly_as_before)
{
    EXPECT_EQ(Type("5+3=\n@note 1 lunch\n"), 0);
    // The same text as without the note.
    EXPECT_EQ(out.str(), "               5  \n               3 +\n               8 =\n \ndisplay: 8\nbeeps: 0\n");
}

TEST_F(TapeCommandsTest, a_note_without_text_removes_it_and_undo_brings_it_back)
{
    session.csv = true;
    // The undo takes back only the latest step, the removal, so the note x is there again.
    EXPECT_EQ(Type("5+\n@note 1 x\n@note 1\n@undo\n"), 0);
    EXPECT_EQ(out.str(), "text,operator,note,was\r\n5,,x,\r\n");
}

TEST_F(TapeCommandsTest, bad_commands_fail_and_change_nothing)
{
    const char* const inputs[] = {
        "5+3\n@note 2 the in-progress row\n",
        "5+3\n@note 0 x\n",
        "5+3\n@note x\n",
        "5+3\n@note\n",
        "5+3\n@note 1x y\n",
        "5+3\n@note 1 a\x01 control\n",
        "5+3\n@name tab\there\n",
        "5+3\n@undo\n",
        "5+3\n@redo\n",
    };
    for (const char* input : inputs) {
        // A new terminal for each input keeps one case's tape and errors out of the next.
        Terminal fresh;
        EXPECT_EQ(fresh.Type(input), 1) << input;
        EXPECT_NE(fresh.err.str(), "") << input;
        EXPECT_EQ(fresh.tapes.document().NoteOfLine(1), "") << input;
        EXPECT_EQ(fresh.tapes.document().name(), "") << input;
    }
}

TEST_F(TapeCommandsTest, undo_after_a_clear_restores_the_tape)
{
    // The undo brings back the total 8, and the calculation goes on from it: 8 + 1 = 9.
    EXPECT_EQ(Type("5+3=\nC\n@undo\n+1=\n"), 0);
    EXPECT_NE(out.str().find("display: 9\n"), std::string::npos);
}

} // namespace
} // namespace sumwright
