// MemoryCalculator: a whole calculator over in-memory ports, for the terminal mode, tests and benchmarks.
#pragma once

#include "core/calc_state.h"
#include "core/engine.h"
#include "core/ports.h"
#include "tape/memory_list.h"
#include "tape/tape.h"

#include <string>
#include <string_view>
#include <vector>

namespace sumwright {

// Fresh records are already in the start state: no reset is needed before the first key.
struct MemoryCalculator {
    MemoryCalculator() = default;
    // The engine holds references to the members: a copy would drive the original's records.
    MemoryCalculator(const MemoryCalculator&) = delete;
    MemoryCalculator& operator=(const MemoryCalculator&) = delete;

    // Keys as characters straight into the engine; '\b' is CE.
    void Press(std::string_view keys)
    {
        for (const char k : keys)
            engine.PressKey(static_cast<unsigned char>(k));
    }

    std::vector<std::string> Items() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.Count(); ++i)
            out.push_back(list.Text(i));
        return out;
    }

    MemoryList list;
    MemoryText display;
    CountingBeep beep;
    CalcState state;
    Tape tape { list };
    Engine engine { state, tape, display, beep };
};

} // namespace sumwright
