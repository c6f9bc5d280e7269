// The terminal mode's @correct: a past entry of the current tape given a new number or operator.
#pragma once

#include "history/tape_session.h"

#include <iosfwd>
#include <string_view>

namespace sumwright {

// "@correct LINE NUMBER [OPERATOR]": entry LINE (from 1) gets NUMBER, and OPERATOR (+ - * / %)
// when given, and the tape is recalculated. Prints nothing on success; otherwise says why on
// `err`, changes nothing and returns false.
bool CorrectCommand(TapeSession& session, std::string_view argument, std::ostream& err);

} // namespace sumwright
