// Fuzzes the key path: arbitrary bytes typed at the keypad, the engine's invariants after each key.
#include "core/memory_calculator.h"
#include "core/number_text.h"
#include "shell/key_path.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace sumwright;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsEntryKey(KeyCode key)
{
    return (key >= '0' && key <= '9') || key == '.' || key == '\b';
}

// The registers and what they show, compared whole.
struct Shown {
    explicit Shown(const MemoryCalculator& calculator)
        : state(calculator.state)
        , lines(calculator.tape.lineCount())
        , items(calculator.list.Count())
        , lastItem(items > 0 ? calculator.list.Text(items - 1) : "")
        , display(calculator.display.Text())
    {
    }
    bool operator==(const Shown&) const = default;

    CalcState state;
    int lines;
    int items;
    std::string lastItem;
    std::string display;
};

// Before the first commit since the last Clear the list holds the in-progress line or nothing;
// afterwards every committed line and one in-progress item below them.
void CheckList(const Tape& tape, const ListPort& list)
{
    const int lines = tape.lineCount();
    if (lines == 0)
        Require(list.Count() <= 1);
    else
        Require(list.Count() == lines + 1);
    if (lines > 0)
        Require(list.Text(lines - 1) == tape.line(lines - 1));
}

// The entry as the registers describe it: within its limits, its point and decimals as typed.
void CheckEntry(const CalcState& state)
{
    const std::string& entry = state.entryText;
    const std::size_t point = entry.find('.');
    Require(entry.size() <= static_cast<std::size_t>(kMaxEntryLength));
    Require(SignificantDigits(entry) <= kSignificantDigits);
    Require(entry.find_first_not_of("0123456789.") == std::string::npos);
    Require(std::count(entry.begin(), entry.end(), '.') <= 1);
    Require(state.pointEntered == (point != std::string::npos));
    Require(state.decimalsTyped == (state.pointEntered ? static_cast<int>(entry.size() - point - 1) : 0));
    Require(state.decimalsTyped <= MAX_DECIMALS);
    Require(state.precision >= 0 && state.precision <= MAX_DECIMALS);
    Require(std::isfinite(state.total));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryCalculator calculator;
    Engine& engine = calculator.engine;
    const MemoryList& list = calculator.list;
    const CountingBeep& beep = calculator.beep;
    const Shown start { MemoryCalculator {} };

    for (std::size_t i = 0; i < size; ++i) {
        const auto key = KeyForCharacter(data[i]);
        const Shown before(calculator);
        const long long beepsBefore = beep.count();
        if (key)
            engine.PressKey(*key);
        const Shown after(calculator);
        CheckList(calculator.tape, list);
        CheckEntry(calculator.state);
        // A key the calculator cannot take beeps and changes nothing.
        if (beep.count() != beepsBefore)
            Require(after == before);
        // After a Clear everything is as a fresh engine has it, field for field.
        if (key == KeyCode { 'C' }) {
            Require(after == start);
            Require(!std::signbit(calculator.state.total));
        }
        if (after.display != before.display) {
            // Only Clear, or an operator that applied an entry (and so committed it), shows a total.
            Require(key.has_value() && !IsEntryKey(*key));
            Require(*key == 'C' || after.lines > before.lines);
        }
    }
    for (int i = 0; i < calculator.tape.lineCount(); ++i)
        Require(list.Text(i) == calculator.tape.line(i));
    return 0;
}
