// Tape: writing committed, in-progress and header lines to the record and the tape list.
#include "tape/tape.h"

namespace sumwright {

namespace {

constexpr std::size_t kNumberField = 16;

LineKind LineKindOf(char op)
{
    switch (op) {
    case '=': return LineKind::Total;
    case 'c': return LineKind::ConvertedTotal;
    default: return LineKind::Entry;
    }
}

// "%16s" and the suffix: the text right-aligned in 16 columns, never cut.
void AppendTapeField(std::string& out, std::string_view text, std::string_view suffix)
{
    static constexpr std::string_view kBlanks = "                ";
    static_assert(kBlanks.size() == kNumberField);
    // The guard also keeps substr from throwing on text longer than 16; "12.50" has 5 characters,
    // so 11 blanks go before it.
    if (text.size() < kNumberField)
        out.append(kBlanks.substr(text.size()));
    out.append(text);
    out.append(suffix);
}

} // namespace

std::string_view Tape::Field(std::string_view text, std::string_view suffix)
{
    // The returned view points into field_, so it holds only until the next call.
    field_.clear();
    AppendTapeField(field_, text, suffix);
    return field_;
}

void Tape::TapeReset()
{
    lines_.clear();
    kinds_.clear();
}

void Tape::Committed(LineKind kind)
{
    // The line is already in lines_, so the kind must be added before the listener runs, or
    // lineKind of the new index would read past the end.
    kinds_.push_back(kind);
    if (committed_)
        committed_(lineCount() - 1);
}

void Tape::TapeWrite(std::string_view text, char op, bool commit)
{
    // The in-progress item sits at index lineCount(), so it must go before lines_ grows; an empty
    // list has none yet.
    if (list_.Count() != 0)
        list_.Delete(lineCount());
    if (commit) {
        const char suffix[] = { ' ', op };
        lines_.push_back(Field(text, std::string_view(suffix, 2)));
        list_.Insert(lineCount() - 1, line(lineCount() - 1));
        list_.Add(" ");
        list_.Select(lineCount() - 1);
        Committed(LineKindOf(op));
        return;
    }
    list_.Insert(lineCount(), Field(text, "  "));
    // With 3 committed lines the text goes in at 3 and item 2 is selected; with none, the
    // selection is -1.
    list_.Select(lineCount() - 1);
}

void Tape::TapeWriteHeader(std::string_view text)
{
    list_.Delete(lineCount());
    lines_.push_back(text);
    list_.Add(text);
    list_.Add(" ");
    Committed(LineKind::Header);
}

void Tape::TakeLines(Tape& replayed)
{
    const ListPort& from = replayed.list_;
    const int count = from.Count();
    // Read before the swap and reset, which change replayed's line count.
    const std::string last = count > replayed.lineCount() ? from.Text(count - 1) : std::string();
    const int selected = from.Selection();
    std::swap(lines_, replayed.lines_);
    std::swap(kinds_, replayed.kinds_);
    replayed.TapeReset();
    // lineCount() now counts the taken lines, so the index just past them yields last.
    list_.Refill(
        count, [&](int i) { return i < lineCount() ? line(i) : std::string_view(last); }, selected);
}

} // namespace sumwright
