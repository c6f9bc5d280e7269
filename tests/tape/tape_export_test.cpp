// The tape's text and CSV: what they hold for entries, totals and conversions, and CSV quoting.
#include "tape/memory_list.h"
#include "tape/print_tape.h"
#include "tape/tape.h"
#include "tape/tape_export.h"
#include "tests/tape/recording_printer.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace sumwright {
namespace {

// Writes a short session to a tape and compares its text, CSV and printed forms. Text and print
// share one layout, with an empty line and the display at the end, while CSV holds only committed
// lines, split into fields. Notes and audit marks are not part of the tape: they are passed in
// separately and looked up by line number.
struct TapeExportTest : ::testing::Test {
    MemoryList list;
    Tape tape { list };

    // The lines the engine and a conversion write for 5 + 3 = then 2.5 * converted from
    // "Foot, US" to "Metre", with 12 still being typed.
    void WriteSession()
    {
        tape.TapeWrite("5", ' ', true);
        tape.TapeWrite("3", '+', true);
        tape.TapeWrite("8", '=', true);
        tape.TapeWrite("2.5", ' ', true);
        tape.TapeWriteHeader("Foot, US -> Metre");
        tape.TapeWrite("0.8", 'c', true);
        // Not committed, so none of the exports may show it.
        tape.TapeWrite("12", 0, false);
    }
};

TEST_F(TapeExportTest, text_is_the_committed_lines_an_empty_line_and_the_display)
{
    WriteSession();
    EXPECT_EQ(TapeText(tape, "0.8"),
        "               5  \n"
        "               3 +\n"
        "               8 =\n"
        "             2.5  \n"
        "Foot, US -> Metre\n"
        "             0.8 c\n"
        "\n"
        "0.8\n");
}

TEST_F(TapeExportTest, text_holds_what_print_draws_line_for_line)
{
    WriteSession();
    tape.TapeWrite(std::string(40, '9'), '+', true);
    RecordingPrinter printer;
    PrintTape(tape, "1234.5", printer);
    std::string drawn;
    // Counts the rows written so far, to turn gaps in y into empty lines. The tape has seven lines
    // here, so row is 7 when the display arrives at y 96, which is row 8, and one line break is
    // added. This works only while everything fits on one page, since y starts again on the next.
    int row = 0;
    for (const Drawn& d : printer.drawn) {
        for (; row < d.y / printer.lineHeight; ++row)
            drawn += '\n';
        drawn += d.text + '\n';
        ++row;
    }
    EXPECT_EQ(TapeText(tape, "1234.5"), drawn);
}

// Notes and audit marks by line, counted from 0.
struct FixedNotes final : LineMarks {
    std::map<int, std::string> notes;
    std::map<int, std::string> was;
    std::string_view Note(int line) const override
    {
        const auto found = notes.find(line);
        // The view points into the map's own string, so the marks must stay alive and unchanged
        // while it is used. An empty view means the line has no note.
        return found == notes.end() ? std::string_view() : std::string_view(found->second);
    }
    std::string Was(int line) const override
    {
        const auto found = was.find(line);
        return found == was.end() ? std::string() : found->second;
    }
};

TEST_F(TapeExportTest, notes_follow_their_lines_two_blanks_apart_in_text_csv_and_print)
{
    WriteSession();
    FixedNotes marks;
    marks.notes = { { 0, "lunch" }, { 4, "from the plan, \"north\"" } };
    EXPECT_EQ(TapeText(tape, "0.8", marks),
        "               5    lunch\n"
        "               3 +\n"
        "               8 =\n"
        "             2.5  \n"
        "Foot, US -> Metre  from the plan, \"north\"\n"
        "             0.8 c\n"
        "\n"
        "0.8\n");
    // A note has its own field here, so the separating blanks are gone. Its comma calls for
    // quotes, and the quotes inside are doubled.
    EXPECT_EQ(TapeCsv(tape, marks),
        "text,operator,note,was\r\n"
        "5,,lunch,\r\n"
        "3,+,,\r\n"
        "8,=,,\r\n"
        "2.5,,,\r\n"
        "\"Foot, US -> Metre\",,\"from the plan, \"\"north\"\"\",\r\n"
        "0.8,c,,\r\n");
    RecordingPrinter printer;
    PrintTape(tape, "0.8", printer, marks);
    ASSERT_FALSE(printer.drawn.empty());
    EXPECT_EQ(printer.drawn.front().text, "               5    lunch");
}

TEST_F(TapeExportTest, an_audit_mark_comes_before_the_note_two_blanks_apart)
{
    WriteSession();
    FixedNotes marks;
    marks.notes = { { 0, "lunch" } };
    marks.was = { { 0, "was 12.50" }, { 1, "was 4 -" } };
    const std::string text = TapeText(tape, "0.8", marks);
    // The inner find gives the end of the first line and the outer one the end of the second, so
    // both lines are kept with their line breaks.
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
        "               5    was 12.50  lunch\n"
        "               3 +  was 4 -\n");
    // The header row takes 24 bytes and the next two take 20 and 14, which makes 58. The CSV puts
    // the note before the mark, the reverse of the text.
    EXPECT_EQ(TapeCsv(tape, marks).substr(0, 58), "text,operator,note,was\r\n5,,lunch,was 12.50\r\n3,+,,was 4 -\r\n");
    RecordingPrinter printer;
    PrintTape(tape, "0.8", printer, marks);
    ASSERT_GE(printer.drawn.size(), 2u);
    EXPECT_EQ(printer.drawn[1].text, "               3 +  was 4 -");
}

TEST_F(TapeExportTest, empty_tape_gives_the_empty_line_and_the_empty_display)
{
    // The first line break is the empty line, and the second ends the empty display.
    EXPECT_EQ(TapeText(tape, ""), "\n\n");
    EXPECT_EQ(TapeCsv(tape), "text,operator,note,was\r\n");
}

TEST_F(TapeExportTest, csv_has_a_row_per_committed_line_with_its_number_and_operator)
{
    WriteSession();
    // The padding is dropped and a blank operator becomes an empty field.
    EXPECT_EQ(TapeCsv(tape),
        "text,operator,note,was\r\n"
        "5,,,\r\n"
        "3,+,,\r\n"
        "8,=,,\r\n"
        "2.5,,,\r\n"
        "\"Foot, US -> Metre\",,,\r\n"
        "0.8,c,,\r\n");
}

TEST_F(TapeExportTest, csv_keeps_a_header_whole_even_when_it_looks_like_an_entry)
{
    // The line's kind decides how it is split, not its look: as a header it keeps its leading
    // blanks and its plus sign in the text field.
    tape.TapeWriteHeader("               5 +");
    tape.TapeWrite("", ' ', true); // the entry an operator commits after Clear: all blanks
    tape.TapeWrite(std::string(20, '7'), '*', true); // wider than the number column
    EXPECT_EQ(TapeCsv(tape),
        "text,operator,note,was\r\n"
        "               5 +,,,\r\n"
        ",,,\r\n"
            + std::string(20, '7') + ",*,,\r\n");
}

// Reads one RFC 4180 field back, as a spreadsheet would.
std::string ReadCsvField(const std::string& field)
{
    if (field.empty() || field.front() != '"')
        return field;
    std::string out;
    // Starts after the opening quote and stops before the closing one. For a field of four quotes,
    // i = 1 adds one quote and skips its double, and the loop ends at 3.
    for (std::size_t i = 1; i + 1 < field.size(); ++i) {
        out += field[i];
        if (field[i] == '"')
            ++i; // the doubled quote
    }
    return out;
}

TEST(CsvField, quotes_only_what_needs_quoting_and_reads_back_unchanged)
{
    // A comma, a quote, a carriage return or a line feed calls for quoting; outer blanks and
    // letters beyond ASCII do not.
    const struct {
        std::string field;
        std::string written;
    } cases[] = {
        { "1234.5", "1234.5" },
        { "", "" },
        { "Foot, US -> Metre", "\"Foot, US -> Metre\"" },
        { "Inch \"in\" -> Foot", "\"Inch \"\"in\"\" -> Foot\"" },
        { "\"", "\"\"\"\"" },
        { "a\rb", "\"a\rb\"" },
        { "a\nb", "\"a\nb\"" },
        { " leading and trailing ", " leading and trailing " },
        { "Ångström -> Metre", "Ångström -> Metre" },
    };
    for (const auto& c : cases) {
        std::string out;
        // The field is added to the end of out, so each case needs an empty string.
        AppendCsvField(out, c.field);
        EXPECT_EQ(out, c.written) << c.field;
        EXPECT_EQ(ReadCsvField(out), c.field) << c.field;
    }
}

} // namespace
} // namespace sumwright
