// MemoryCalculator: the calculator's records over in-memory ports, for tests and benchmarks.
#pragma once

#include "core/engine.h"
#include "tape/memory_list.h"

#include <string>
#include <string_view>
#include <vector>

namespace sumwright {

struct MemoryCalculator {
    MemoryCalculator() { engine.ResetRegisters(); }

    // Keys as characters; '\b' is CE.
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
