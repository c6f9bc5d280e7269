// Converting the total: the factor quotient, the temperature offsets, the tape and the display.
#include "convert/convert_total.h"

#include "core/number_text.h"

#include <array>
#include <cmath>
#include <string_view>

namespace sumwright {

namespace {

// The double nearest 273.15, widened: the value the scales have always been offset by, so a
// typed 273.15 K converts to about 2.27e-14 C rather than to exactly 0.
constexpr long double kKelvinZero = static_cast<long double>(273.15);
constexpr long double kFahrenheitZero = static_cast<long double>(32);

struct Offset {
    std::string_view to;
    std::string_view from;
    long double before; // added to the total before scaling
    long double after; // added after
};

// Names compared exactly, case included; any other pair is a pure scaling.
constexpr std::array kOffsets {
    Offset { "Celsius", "Fahrenheit", -kFahrenheitZero, 0 },
    Offset { "Celsius", "Kelvin", -kKelvinZero, 0 },
    Offset { "Kelvin", "Fahrenheit", -kFahrenheitZero, kKelvinZero },
    Offset { "Kelvin", "Celsius", kKelvinZero, 0 },
    Offset { "Fahrenheit", "Kelvin", -kKelvinZero, kFahrenheitZero },
    Offset { "Fahrenheit", "Celsius", 0, kFahrenheitZero },
};

Offset OffsetFor(std::string_view to, std::string_view from)
{
    for (const Offset& offset : kOffsets) {
        if (offset.to == to && offset.from == from)
            return offset;
    }
    return Offset { to, from, 0, 0 };
}

} // namespace

bool ConvertTotal(Engine& engine, const UnitRecord* from, const UnitRecord* to, std::string_view section)
{
    if (from == nullptr || to == nullptr)
        return false;
    const long double fFrom = ParseNumber(from->factorText);
    const long double fTo = ParseNumber(to->factorText);
    if (fTo == 0 || !std::isfinite(fFrom) || !std::isfinite(fTo))
        return false;
    const long double quotient = fFrom / fTo;
    const Offset offset = OffsetFor(to->unitName, from->unitName);
    // Computed apart from the state, so that a refused conversion leaves every register as it was.
    const long double total = quotient * (engine.state().total + offset.before) + offset.after;
    if (!std::isfinite(quotient) || !std::isfinite(total))
        return false;

    engine.state().total = total;
    engine.tape().TapeWriteHeader(from->unitName + " -> " + to->unitName);
    engine.UpdateFormat();
    engine.tape().TapeWrite(engine.FormatTotal(total), 'c', true);
    engine.ShowTotal(total);
    if (EngineListener* listener = engine.listener())
        listener->Converted({ section, from->unitName, from->factorText, to->unitName, to->factorText });
    return true;
}

} // namespace sumwright
