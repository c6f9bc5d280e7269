// The calculator engine: key processing, chained arithmetic and the display precision.
#include "core/engine.h"

#include "core/number_text.h"

#include <cmath>
#include <limits>

namespace sumwright {

namespace {

constexpr KeyCode kBackspace = '\b';

// 0.01 as the double nearest one hundredth, widened: a little above a hundredth, so a
// percentage that lands exactly halfway rounds up.
constexpr long double kPercent = static_cast<long double>(0.01);

bool IsClear(KeyCode code)
{
    return code == 'C' || code == 'c';
}

} // namespace

long double ApplyOperator(long double total, char op, long double x)
{
    switch (op) {
    case '+': return total + x;
    case '-': return total - x;
    case '*': return total * x;
    case '/': return x == 0 ? std::numeric_limits<long double>::quiet_NaN() : total / x;
    case '%': return (x * kPercent) * total;
    case '=': return x;
    default: return total;
    }
}

void Engine::PressKey(KeyCode code)
{
    beep_.refused = false;
    Press(code);
    if (!beep_.refused && listener_ != nullptr)
        listener_->KeyAccepted(code);
}

void Engine::Press(KeyCode code)
{
    if (code == kBackspace)
        Backspace();
    else if (IsClear(code))
        ClearAll();
    else if (code >= '0' && code <= '9')
        Digit(static_cast<char>(code));
    else if (code == '.')
        Point();
    else
        Operator(code);
}

// Edits the entry text even after an operator committed it; startNewEntry is left alone, so
// the next digit still begins a fresh entry.
void Engine::Backspace()
{
    CalcState& s = state_;
    if (s.entryText.empty())
        return;
    if (s.entryText.back() == '.')
        s.pointEntered = false;
    if (s.decimalsTyped > 0)
        --s.decimalsTyped;
    s.entryText.pop_back();
    tape_.TapeWrite(s.entryText, 0, false);
}

void Engine::BeginEntryIfNew()
{
    CalcState& s = state_;
    if (!s.startNewEntry)
        return;
    s.decimalsTyped = 0;
    s.entryText.clear();
    s.pointEntered = false;
    s.startNewEntry = false;
}

void Engine::Append(char c)
{
    state_.entryText.push_back(c);
    tape_.TapeWrite(state_.entryText, 0, false);
}

bool Engine::EntryIsFull() const
{
    return state_.entryText.size() >= static_cast<std::size_t>(kMaxEntryLength);
}

// A digit past the 19th significant one would be read as a zero: refusing it keeps the tape
// showing exactly the number the total uses.
void Engine::Digit(char digit)
{
    BeginEntryIfNew();
    CalcState& s = state_;
    if ((s.pointEntered && s.decimalsTyped >= MAX_DECIMALS) || EntryIsFull()
        || SignificantDigits(s.entryText) >= kSignificantDigits) {
        beep_.Beep();
        return;
    }
    if (s.pointEntered)
        ++s.decimalsTyped;
    Append(digit);
}

void Engine::Point()
{
    BeginEntryIfNew();
    CalcState& s = state_;
    if (s.pointEntered || EntryIsFull()) {
        beep_.Beep();
        return;
    }
    s.pointEntered = true;
    Append('.');
}

void Engine::Operator(KeyCode code)
{
    CalcState& s = state_;
    const char key = static_cast<char>(code & 0xFF);
    if (s.startNewEntry) {
        // No entry since the last operator: a later operator replaces the waiting one.
        if (s.total != 0)
            s.pendingOp = s.currentKey = key;
        else
            beep_.Beep();
        return;
    }
    const long double result = ApplyOperator(s.total, s.pendingOp, ParseNumber(s.entryText));
    if (!std::isfinite(result)) {
        // An overflow or a division by zero is refused before anything is written: the entry
        // stays in progress, so CE and another number mend it.
        beep_.Beep();
        return;
    }
    s.currentKey = key;
    s.total = result;
    tape_.TapeWrite(s.entryText, s.pendingOp == '=' ? ' ' : s.pendingOp, true);
    // The display and the total line show the same text: format it once.
    UpdateFormat();
    s.totalText = FormatTotal(s.total);
    display_.SetText(s.totalText);
    if (s.currentKey == '=')
        tape_.TapeWrite(s.totalText, '=', true);
    s.startNewEntry = true;
    s.pendingOp = s.currentKey;
}

// Every register, the waiting operator included, goes back to its start value: a Clear begins
// a calculation exactly as the program's start does.
void Engine::ResetRegisters()
{
    tape_.TapeReset();
    state_ = CalcState {};
}

void Engine::ClearAll()
{
    ResetRegisters();
    display_.SetText("");
    tape_.list().Reset();
}

void Engine::UpdateFormat()
{
    CalcState& s = state_;
    if (s.precision < s.decimalsTyped)
        s.precision = s.decimalsTyped;
    if (s.precision > MAX_DECIMALS)
        s.precision = MAX_DECIMALS;
}

std::string Engine::FormatTotal(long double value) const
{
    return FormatFixed(value, state_.precision);
}

void Engine::ShowTotal(long double value)
{
    UpdateFormat();
    display_.SetText(FormatTotal(value));
}

} // namespace sumwright
