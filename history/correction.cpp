// Correction: finding an entry's keys among the events, its text as typed, and the keypad's limits.
#include "history/correction.h"

#include <algorithm>

namespace sumwright {

namespace {

constexpr char kBackspace = '\b';
constexpr int kMaxDecimals = 4;
constexpr int kMaxSignificantDigits = 19;
constexpr std::size_t kMaxCharacters = 24;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits, the point and CE build an entry; any other key the engine took is an operator.
bool IsEntryKey(char code)
{
    return IsDigit(code) || code == '.' || code == kBackspace;
}

bool IsOperatorEvent(const TapeEvents& events, std::size_t event)
{
    return !events.IsConversion(event) && !IsEntryKey(events.Code(event));
}

// The latest operator before `event`: the one the engine holds as pending when the entry begins.
std::optional<std::size_t> OperatorBefore(const TapeEvents& events, std::size_t event)
{
    while (event > 0) {
        --event;
        if (IsOperatorEvent(events, event))
            return events.Code(event) == '=' ? std::nullopt : std::optional(event);
    }
    return std::nullopt;
}

} // namespace

EntryLookup EntryCommittedAt(const TapeEvents& events, std::size_t commit)
{
    std::size_t begin = commit;
    while (begin > 0 && !IsOperatorEvent(events, begin - 1))
        --begin;
    // A CE before the first digit edits the entry before; this one begins at its first digit or point.
    std::size_t first = begin;
    while (first < commit && (events.IsConversion(first) || events.Code(first) == kBackspace))
        ++first;
    for (std::size_t e = first; e < commit; ++e) {
        if (events.IsConversion(e))
            return { std::nullopt, "a conversion was made while it was being typed" };
    }
    return { EntryEvents { first, commit, OperatorBefore(events, first) }, {} };
}

std::optional<EntryEvents> EntryStartingAt(const TapeEvents& events, std::size_t first)
{
    if (first >= events.size() || events.IsConversion(first) || !IsEntryKey(events.Code(first)))
        return std::nullopt;
    std::size_t commit = first;
    while (commit < events.size() && !IsOperatorEvent(events, commit))
        ++commit;
    if (commit == events.size())
        return std::nullopt; // still being typed
    const EntryLookup lookup = EntryCommittedAt(events, commit);
    if (!lookup.entry || lookup.entry->first != first)
        return std::nullopt;
    return lookup.entry;
}

std::string EntryText(const TapeEvents& events, const EntryEvents& entry)
{
    std::string text;
    for (std::size_t e = entry.first; e < entry.commit; ++e) {
        const char code = events.Code(e);
        if (code != kBackspace)
            text.push_back(code);
        else if (!text.empty())
            text.pop_back();
    }
    return text;
}

char EntryOperator(const TapeEvents& events, const EntryEvents& entry)
{
    return entry.opEvent ? events.Code(*entry.opEvent) : 0;
}

std::optional<std::string> NumberProblem(std::string_view number)
{
    if (number.empty() || !std::ranges::any_of(number, IsDigit))
        return "a number needs a digit";
    if (number.size() > kMaxCharacters)
        return "a number holds at most 24 characters";
    const std::size_t point = number.find('.');
    if (number.find_first_not_of("0123456789.") != std::string_view::npos
        || (point != std::string_view::npos && number.find('.', point + 1) != std::string_view::npos))
        return "a number is digits with at most one point";
    if (point != std::string_view::npos && number.size() - point - 1 > kMaxDecimals)
        return "a number has at most 4 decimals";
    const std::size_t lead = number.find_first_of("123456789");
    if (lead != std::string_view::npos) {
        const auto significant = std::ranges::count_if(number.substr(lead), IsDigit);
        if (significant > kMaxSignificantDigits)
            return "a number has at most 19 significant digits";
    }
    return std::nullopt;
}

bool IsEntryOperator(char op)
{
    return op == '+' || op == '-' || op == '*' || op == '/' || op == '%';
}

} // namespace sumwright
