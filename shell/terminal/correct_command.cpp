// @correct: its arguments read, the correction made by the tape session.
#include "shell/terminal/correct_command.h"

#include <charconv>
#include <optional>
#include <ostream>
#include <vector>

namespace sumwright {

namespace {

// Only the space character separates words, so a tab stays inside one, and a run of spaces yields
// no empty word. The views point into the caller's text and are good only as long as it is.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    for (;;) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            return words;
        text.remove_prefix(start);
        const std::size_t end = text.find(' ');
        words.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
}

// The whole word must be a number: "12x" and "+3" give nullopt. "-1" parses, so the range is left
// to the session.
std::optional<int> LineNumber(std::string_view word)
{
    int line = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), line);
    if (error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return line;
}

} // namespace

bool CorrectCommand(TapeSession& session, std::string_view argument, std::ostream& err)
{
    const std::vector<std::string_view> words = Words(argument);
    // The size test comes first because words[0] does not exist for an empty argument; too few
    // words thus end in the usage message too.
    const std::optional<int> line = words.size() >= 2 ? LineNumber(words[0]) : std::nullopt;
    if (!line || words.size() > 3 || (words.size() == 3 && words[2].size() != 1)) {
        err << "usage: @correct LINE NUMBER [OPERATOR]\n";
        return false;
    }
    const std::optional<char> op = words.size() == 3 ? std::optional(words[2].front()) : std::nullopt;
    if (const auto problem = session.Correct(*line, words[1], op)) {
        err << "@correct: " << *problem << '\n';
        return false;
    }
    return true;
}

} // namespace sumwright
