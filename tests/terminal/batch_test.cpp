// The terminal mode's input, commands and report.
#include "core/memory_calculator.h"
#include "shell/terminal/batch.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sumwright {
namespace {

// Gives RunBatch a whole input as text and checks its result, report and error text. Keys go to
// the calculator, while a line starting with @ runs a command. The report comes after all input,
// and the result is 1 if a command failed or reading did. The session is built from parts of
// calculator, so calculator must be declared first.
struct BatchTest : ::testing::Test {
    MemoryCalculator calculator;
    BatchSession session { calculator.engine, calculator.list, calculator.display, calculator.beep, {} };
    std::ostringstream out, err;

    int Run(const std::string& input)
    {
        std::istringstream in(input);
        return RunBatch(session, in, out, err);
    }
};

TEST_F(BatchTest, prints_items_display_and_beeps)
{
    EXPECT_EQ(Run("5+3=\n"), 0);
    EXPECT_EQ(out.str(), "               5  \n               3 +\n               8 =\n \ndisplay: 8\nbeeps: 0\n");
}

TEST_F(BatchTest, csv_reports_the_committed_lines_and_nothing_else)
{
    session.csv = true;
    // A failing command sets the result but does not stop the run: 2.5 is still committed
    // afterwards. The 4 is not, so the CSV leaves it out.
    session.commands["fail"] = [](std::string_view, std::ostream& e) {
        e << "failed\n";
        return false;
    };
    EXPECT_EQ(Run("5+3=\n@fail\n2.5*4"), 1);
    EXPECT_EQ(out.str(), "text,operator,note,was\r\n5,,,\r\n3,+,,\r\n8,=,,\r\n2.5,,,\r\n");
    EXPECT_EQ(err.str(), "failed\n");
}

TEST_F(BatchTest, carriage_return_is_enter_and_other_bytes_beep)
{
    // The x accounts for the single beep, so the line feed after the carriage return is silent.
    EXPECT_EQ(Run("2x+2\r\n"), 0);
    EXPECT_NE(out.str().find("display: 4\n"), std::string::npos);
    EXPECT_NE(out.str().find("beeps: 1\n"), std::string::npos);
}

TEST_F(BatchTest, keys_split_over_lines_and_the_in_progress_line_shows)
{
    // A line feed does not end an entry, so the two digits join into 12.
    Run("1\n2\n");
    EXPECT_EQ(out.str(), "              12  \ndisplay: \nbeeps: 0\n");
}

TEST_F(BatchTest, unknown_command_fails_and_changes_nothing)
{
    EXPECT_EQ(Run("5+\n@frob a b\n3=\n"), 1);
    EXPECT_EQ(err.str(), "unknown command: @frob a b\n");
    EXPECT_NE(out.str().find("display: 8\n"), std::string::npos);
}

// The line is quoted as typed, but an ESC in it must not reach the terminal as one.
TEST_F(BatchTest, unknown_command_is_quoted_without_its_control_bytes)
{
    EXPECT_EQ(Run("@\x1b]0;owned\x07\x1b[2J\\x41\x7f\n"), 1);
    // The typed backslash is doubled, so a literal \x41 cannot be mistaken for an escaped byte.
    EXPECT_EQ(err.str(), "unknown command: @\\x1B]0;owned\\x07\\x1B[2J\\\\x41\\x7F\n");
}

TEST_F(BatchTest, input_that_could_not_be_read_fails_after_the_report)
{
    std::istringstream in("5+3=\n");
    // The last argument supplies the reason why reading stopped; keys read before that still
    // count.
    EXPECT_EQ(RunBatch(session, in, out, err, [] { return std::optional<std::string>("Is a directory"); }), 1);
    EXPECT_EQ(err.str(), "sumwright: cannot read standard input: Is a directory\n");
    EXPECT_NE(out.str().find("display: 8\n"), std::string::npos);
}

TEST_F(BatchTest, commands_get_their_argument)
{
    std::string seen;
    session.commands["echo"] = [&](std::string_view argument, std::ostream&) {
        seen = argument;
        return true;
    };
    // The carriage return is removed from the argument, while the blanks and the bar inside it
    // stay.
    EXPECT_EQ(Run("@echo one | two\r\n"), 0);
    EXPECT_EQ(seen, "one | two");
}

} // namespace
} // namespace sumwright
