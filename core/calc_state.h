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

struct CalcState {
    long double total = 0;
    std::string entryText; // as typed: digits and at most one "."
    int entryLength = 0;
    bool pointEntered = false;
    int decimalsTyped = 0;
    int precision = 0; // decimals with which totals are shown; only grows until Clear
    // Set from program start and by every operator that applies an entry; never reset, so a
    // Clear in mid-calculation keeps the engine expecting the entry it was waiting for.
    bool startNewEntry = true;
    char currentKey = '=';
    char pendingOp = '=';
    std::string formatText = "%.0Lf";
    std::string totalText;
    long double entryValue = 0;
};

} // namespace sumwright
