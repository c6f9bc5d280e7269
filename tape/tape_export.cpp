// The tape's text and CSV, built from the committed lines and the kind each was written as.
#include "tape/tape_export.h"

#include "tape/printed_lines.h"

namespace sumwright {

namespace {

constexpr std::string_view kCsvRowEnd = "\r\n";

struct CsvRow {
    std::string_view text;
    std::string_view op;
};

// A number line is "%16s %c": the text right-aligned in 16 columns, a blank, the operator. The
// numbers themselves never hold a blank, so the leading blanks are all padding.
CsvRow RowOf(std::string_view line, LineKind kind)
{
    if (kind == LineKind::Header || line.size() < 2)
        return { line, {} };
    std::string_view text = line.substr(0, line.size() - 2);
    const std::size_t start = text.find_first_not_of(' ');
    text.remove_prefix(start == std::string_view::npos ? text.size() : start);
    const std::string_view op = line.substr(line.size() - 1);
    return { text, op == " " ? std::string_view() : op };
}

} // namespace

std::string TapeText(const Tape& tape, std::string_view displayText, const LineMarks& marks)
{
    std::string out;
    ForEachPrintedLine(tape, displayText, marks, [&out](std::string_view text, int gap) {
        out.append(static_cast<std::size_t>(gap), '\n');
        out.append(text);
        out.push_back('\n');
    });
    return out;
}

std::string TapeCsv(const Tape& tape, const LineMarks& marks)
{
    std::string out = "text,operator,note,was";
    out.append(kCsvRowEnd);
    for (int i = 0; i < tape.lineCount(); ++i) {
        const CsvRow row = RowOf(tape.line(i), tape.lineKind(i));
        AppendCsvField(out, row.text);
        out.push_back(',');
        AppendCsvField(out, row.op);
        out.push_back(',');
        AppendCsvField(out, marks.Note(i));
        out.push_back(',');
        AppendCsvField(out, marks.Was(i));
        out.append(kCsvRowEnd);
    }
    return out;
}

void AppendCsvField(std::string& out, std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (const char c : field) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

} // namespace sumwright
