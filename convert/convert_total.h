// ConvertTotal: the running total converted from one unit to another, onto the tape and display.
#pragma once

#include "convert/unit_record.h"
#include "core/engine.h"

#include <string_view>

namespace sumwright {

// Scales the total by factor(from) / factor(to), with the zero-point offsets of the temperature
// scales Celsius, Fahrenheit and Kelvin (by exact name), writes the header "FROM -> TO" and the
// converted total as a " c" line, and shows it. The entry being typed and the waiting operator
// are left alone. Refused, returning false and changing nothing, when a unit is missing (null),
// a factor does not read as a finite number, the To factor reads as 0, or the result is not finite.
// A conversion made is reported to the engine's listener with `section`, the page it was made on.
bool ConvertTotal(Engine& engine, const UnitRecord* from, const UnitRecord* to, std::string_view section = {});

} // namespace sumwright
