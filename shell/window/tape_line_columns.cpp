// Splitting tape lines at the operator and grouping a number's integer digits.
#include "shell/window/tape_line_columns.h"

#include <algorithm>

namespace sumwright {

namespace {

std::string_view TrimBlanks(std::string_view text)
{
    // Text of blanks alone must stop here, as substr would throw on npos; past this check the
    // search from the end always finds a character.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// "12.50 +" gives "12.50" and "+": the last character is the operator, the one before it a
// separating blank that is dropped. A blank operator becomes empty. The views point into `line`,
// which must outlive them.
LineColumns SplitLine(std::string_view line, LineKind kind)
{
    if (kind == LineKind::Header || line.size() < 2)
        return { line, {} };
    const std::string_view op = line.substr(line.size() - 1);
    return { TrimBlanks(line.substr(0, line.size() - 2)), op == " " ? std::string_view() : op };
}

LineColumns SplitInProgress(std::string_view line)
{
    return { TrimBlanks(line), {} };
}

std::string WithThousandsSeparators(std::string_view number)
{
    // For "-1234567.5" sign is 1 and point is 8, leaving digits "1234567" and after ".5". Without
    // a point, npos is cut to the length and `after` is empty.
    const std::size_t sign = !number.empty() && number.front() == '-' ? 1 : 0;
    const std::size_t point = std::min(number.find('.'), number.size());
    const std::string_view digits = number.substr(sign, point - sign);
    const std::string_view after = number.substr(point);
    // Skips the point itself, so a second one, as in "1.2.3", returns the text unchanged.
    if (!std::all_of(digits.begin(), digits.end(), IsDigit)
        || !std::all_of(after.begin() + (after.empty() ? 0 : 1), after.end(), IsDigit))
        return std::string(number);
    std::string out(number.substr(0, sign));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // With seven digits, commas fall where six and three digits remain: "1,234,567".
        if (i != 0 && (digits.size() - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    out.append(after);
    return out;
}

} // namespace sumwright
