// Calculator: the one set of records the program makes, wired to the ports it is given.
#pragma once

#include "core/calc_state.h"
#include "core/engine.h"
#include "core/ports.h"
#include "tape/tape.h"

namespace sumwright {

struct Calculator {
    Calculator(ListPort& tapeList, TextPort& display, BeepPort& beep)
        : tape(tapeList)
        , engine(state, tape, display, beep)
    {
    }

    CalcState state;
    Tape tape;
    Engine engine;
};

} // namespace sumwright
