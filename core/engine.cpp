// The calculator engine: key processing, chained arithmetic and the display precision.
#include "core/engine.h"

#include "core/number_text.h"

#include <cmath>

namespace sumwright {

namespace {

constexpr KeyCode kBackspace = 8;
constexpr KeyCode kEscape = 27;

// 0.01 as the double nearest one hundredth, widened: a little above a hundredth, so a
// percentage that lands exactly halfway rounds up.
constexpr long double kPercent = static_cast<long double>(0.01);

bool IsClear(KeyCode code)
{
    return code == 'C' || code == 'c' || code == kEscape;
}

} // namespace

long double ApplyOperator(long double total, char op, long double x)
{
    switch (op) {
    case '+': return total + x;
    case '-': return total - x;
    case '*': return total * x;
    case '/': return x == 0 ? 0.0L : total / x;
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
    if (s.entryLength == 0)
        return;
    if (s.entryText.back() == '.')
        s.pointEntered = false;
    if (s.decimalsTyped > 0)
        --s.decimalsTyped;
    --s.entryLength;
    s.entryText.pop_back();
    tape_.TapeWrite(s.entryText, 0, false);
}

void Engine::BeginEntryIfNew()
{
    CalcState& s = state_;
    if (!s.startNewEntry)
        return;
    s.entryLength = 0;
    s.decimalsTyped = 0;
    s.entryText.clear();
    s.pointEntered = false;
    s.startNewEntry = false;
}

void Engine::Append(char c)
{
    state_.entryText.push_back(c);
    ++state_.entryLength;
    tape_.TapeWrite(state_.entryText, 0, false);
}

void Engine::Digit(char digit)
{
    BeginEntryIfNew();
    CalcState& s = state_;
    if ((s.pointEntered && s.decimalsTyped >= MAX_DECIMALS) || s.entryLength >= kMaxEntryLength) {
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
    if (s.pointEntered || s.entryLength >= kMaxEntryLength) {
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
    const long double x = ParseNumber(s.entryText);
    const long double result = ApplyOperator(s.total, s.pendingOp, x);
    if (!std::isfinite(result)) {
        // An overflowing result is refused before anything is written, so nothing is lost.
        beep_.Beep();
        return;
    }
    s.currentKey = key;
    s.entryValue = x;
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

void Engine::ResetRegisters()
{
    tape_.TapeReset();
    CalcState& s = state_;
    s.entryText.clear();
    s.total = 0;
    s.pointEntered = false;
    s.entryLength = 0;
    s.precision = 0;
    s.decimalsTyped = 0;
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
    static constexpr const char* kFormats[MAX_DECIMALS + 1] = { "%.0Lf", "%.1Lf", "%.2Lf", "%.3Lf", "%.4Lf" };
    s.formatText = kFormats[s.precision];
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
