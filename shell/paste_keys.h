// Which clipboard texts paste into the keypad: an entry it could type, checked whole before any of it is typed.
#pragma once

#include "core/calc_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace sumwright {

// The keys to type for `text`, or nullopt when it is not an entry the keypad could type from
// `state` as it is: only digits and at most one point, within the entry's limits (24 characters,
// four decimals, 19 significant digits), counted together with an entry being typed, which the
// keys go on extending.
// Blanks and line ends around the text are dropped, so a copied spreadsheet cell pastes; a sign,
// a separator, an operator or anything else refuses the whole text.
std::optional<std::string> PastableKeys(std::string_view text, const CalcState& state);

} // namespace sumwright
