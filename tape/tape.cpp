// Tape: writing committed, in-progress and header lines to the record and the tape list.
#include "tape/tape.h"

namespace sumwright {

namespace {
constexpr std::size_t kNumberField = 16;
}

std::string TapeField(std::string_view text, std::string_view suffix)
{
    std::string line;
    line.reserve(kNumberField + suffix.size() + text.size());
    if (text.size() < kNumberField)
        line.append(kNumberField - text.size(), ' ');
    line.append(text);
    line.append(suffix);
    return line;
}

void Tape::TapeReset()
{
    lines_.clear();
}

void Tape::TapeWrite(std::string_view text, char op, bool commit)
{
    if (list_.Count() != 0)
        list_.Delete(lineCount());
    if (commit) {
        const char suffix[] = {' ', op};
        lines_.push_back(TapeField(text, std::string_view(suffix, 2)));
        list_.Insert(lineCount() - 1, Line(lineCount() - 1));
        list_.Add(" ");
    } else {
        list_.Insert(lineCount(), TapeField(text, "  "));
    }
    list_.Select(lineCount() - 1);
}

void Tape::TapeWriteHeader(std::string_view text)
{
    list_.Delete(lineCount());
    lines_.push_back(text);
    list_.Add(text);
    list_.Add(" ");
}

} // namespace sumwright
