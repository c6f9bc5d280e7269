// Fuzzes the key path: arbitrary bytes typed at the keypad, the engine's invariants after each key.
#include "core/memory_calculator.h"
#include "shell/key_path.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryCalculator calculator;
    Engine& engine = calculator.engine;
    const MemoryList& list = calculator.list;
    const MemoryText& display = calculator.display;

    for (std::size_t i = 0; i < size; ++i) {
        const auto key = KeyForCharacter(data[i]);
        const std::string shownBefore = display.Text();
        const int linesBefore = calculator.tape.lineCount();
        if (key)
            engine.PressKey(*key);
        CheckList(calculator.tape, list);
        if (display.Text() != shownBefore) {
            // Only Clear, or an operator that applied an entry (and so committed it), shows a total.
            Require(key.has_value() && !IsEntryKey(*key));
            Require(*key == 'C' || calculator.tape.lineCount() > linesBefore);
        }
        Require(calculator.state.entryLength == static_cast<int>(calculator.state.entryText.size()));
        Require(calculator.state.entryLength <= kMaxEntryLength);
        Require(calculator.state.precision >= 0 && calculator.state.precision <= MAX_DECIMALS);
    }
    for (int i = 0; i < calculator.tape.lineCount(); ++i)
        Require(list.Text(i) == calculator.tape.line(i));
    return 0;
}
