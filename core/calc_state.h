// CalcState: the calculator's registers.
#pragma once

#include <cstdint>
#include <string>

namespace sumwright {

// A key code is the character code of a key, at most 16 bits wide; keypad buttons carry these
// codes as their identifiers.
using KeyCode = std::uint16_t;

inline constexpr int MAX_DECIMALS = 4;
// Characters an entry may hold; a further digit or point is refused.
inline constexpr int kMaxEntryLength = 24;

// A default-made CalcState is the start state, and Clear makes the registers exactly that again.
struct CalcState {
    long double total = 0;
    std::string entryText; // as typed: digits and at most one "."
    bool pointEntered = false;
    int decimalsTyped = 0;
    int precision = 0; // decimals with which totals are shown; only grows until Clear
    // Set at start, by Clear and by every operator that applies an entry: the next digit or
    // point begins a new entry.
    bool startNewEntry = true;
    char currentKey = '='; // the operator key being processed; pendingOp's twin between keys
    char pendingOp = '='; // combines the total with the next entry
    std::string totalText; // the total an operator last showed, as its "=" line writes it

    friend bool operator==(const CalcState&, const CalcState&) = default;
};

} // namespace sumwright
