// The calculator engine: how a key code becomes an entry, a total, tape lines and display text.
//
// A key reaches PressKey as a code. Digits and the point build `entryText`, shown on the tape's
// in-progress line. Any other code is an operator: it applies the operator typed before it
// (`pendingOp`, "=" at first) to the total and the entry, commits the entry to the tape with
// that operator, shows the total, and then waits as the next `pendingOp`. "=" also writes the
// total line. Chained, left to right, like an adding machine. A key the calculator cannot take
// beeps and changes nothing; Clear makes the registers the start state again.
#pragma once

#include "core/calc_state.h"
#include "core/engine_listener.h"
#include "core/ports.h"
#include "tape/tape.h"

namespace sumwright {

// The new total; not a finite number when there is none (a division by zero, an overflow),
// which the engine refuses.
long double ApplyOperator(long double total, char op, long double x);

class Engine {
public:
    Engine(CalcState& state, Tape& tape, TextPort& display, BeepPort& beep)
        : state_(state)
        , tape_(tape)
        , display_(display)
        , beep_ { beep }
    {
    }

    void PressKey(KeyCode code);
    void ResetRegisters();
    void ClearAll();
    // Raises the display precision to the decimals typed, at most MAX_DECIMALS.
    void UpdateFormat();
    void ShowTotal(long double value);
    // `value` formatted with the current display precision.
    std::string FormatTotal(long double value) const;

    CalcState& state() { return state_; }
    Tape& tape() { return tape_; }
    TextPort& display() { return display_; }
    void Beep() { beep_.Beep(); }

    // Told of every key PressKey accepts (a refused key beeps and is not reported); null for none.
    void SetListener(EngineListener* listener) { listener_ = listener; }
    EngineListener* listener() const { return listener_; }
    // Whether the last key PressKey was given was refused.
    bool lastKeyRefused() const { return beep_.refused; }

private:
    // The beep port; a beep while a key is pressed is what marks the key as refused.
    struct RefusalBeep {
        BeepPort& port;
        bool refused = false;
        void Beep()
        {
            refused = true;
            port.Beep();
        }
    };

    void Press(KeyCode code);
    void Backspace();
    void Digit(char digit);
    void Point();
    void BeginEntryIfNew();
    void Append(char c);
    bool EntryIsFull() const;
    void Operator(KeyCode code);

    CalcState& state_;
    Tape& tape_;
    TextPort& display_;
    RefusalBeep beep_;
    EngineListener* listener_ = nullptr;
};

} // namespace sumwright
