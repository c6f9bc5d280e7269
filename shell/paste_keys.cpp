// The paste check: the keys typed on a copy of the registers, so the keypad's own limits decide.
#include "shell/paste_keys.h"

#include "core/memory_calculator.h"

namespace sumwright {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

} // namespace

std::optional<std::string> PastableKeys(std::string_view text, const CalcState& state)
{
    const std::string_view keys = Trimmed(text);
    if (keys.empty() || keys.find_first_not_of("0123456789.") != std::string_view::npos)
        return std::nullopt;
    // A refused digit or point beeps; on scratch records, that beep refuses the paste instead.
    MemoryCalculator trial;
    trial.state = state;
    for (const char key : keys) {
        trial.engine.PressKey(static_cast<KeyCode>(key));
        if (trial.beep.count() != 0)
            return std::nullopt;
    }
    return std::string(keys);
}

} // namespace sumwright
