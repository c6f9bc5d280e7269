// SessionCalculator: an in-memory calculator with a tape session listening, and its scripted input.
#pragma once

#include "convert/convert_total.h"
#include "core/memory_calculator.h"
#include "history/tape_session.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace sumwright {

// A script of input: keys as characters ('\b' is CE, 'C' clears) and, between braces,
// a conversion "{SECTION|FROM=FACTOR|TO=FACTOR}".
inline void RunScript(Engine& engine, std::string_view script)
{
    while (!script.empty()) {
        if (script.front() != '{') {
            engine.PressKey(static_cast<unsigned char>(script.front()));
            script.remove_prefix(1);
            continue;
        }
        const std::size_t close = script.find('}');
        const std::string_view body = script.substr(1, close - 1);
        script.remove_prefix(close + 1);
        const std::size_t bar1 = body.find('|');
        const std::size_t bar2 = body.find('|', bar1 + 1);
        const std::string_view from = body.substr(bar1 + 1, bar2 - bar1 - 1);
        const std::string_view to = body.substr(bar2 + 1);
        const UnitRecord fromUnit { std::string(from.substr(from.find('=') + 1)),
            std::string(from.substr(0, from.find('='))) };
        const UnitRecord toUnit { std::string(to.substr(to.find('=') + 1)), std::string(to.substr(0, to.find('='))) };
        ConvertTotal(engine, &fromUnit, &toUnit, body.substr(0, bar1));
    }
}

// Equal bit for bit, the 80 bits of an extended number included (the padding bytes excepted).
inline bool SameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// Its clock starts at `start` seconds and ticks once each time it is read.
struct SessionCalculator : MemoryCalculator {
    explicit SessionCalculator(std::int64_t start = 1000)
        : clock(start)
    {
    }
    std::int64_t clock;
    TapeSession session { engine, [this] { return ++clock; } };
};

} // namespace sumwright
