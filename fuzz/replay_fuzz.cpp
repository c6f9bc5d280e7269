// Fuzzes replay: random keys and conversions typed live, then the current tape's events replayed
// into a fresh calculator, which must hold the same lines, display and registers, bit for bit.
#include "convert/convert_total.h"
#include "convert/unit_record.h"
#include "core/memory_calculator.h"
#include "history/replay.h"
#include "history/tape_session.h"
#include "shell/key_path.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using namespace sumwright;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool SameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

struct Pair {
    UnitRecord from;
    UnitRecord to;
};

// Bytes from 0xF0 up are conversions: scalings, the temperature offsets, factors written in
// unusual ways, a To factor of 0 and factors out of range, which are refused.
const std::array<Pair, 8> kPairs = { {
    { { "0.3048", "Foot" }, { "1", "Metre" } },
    { { "1", "Celsius" }, { "0.5555555555555555556", "Fahrenheit" } },
    { { "0.5555555555555555556", "Fahrenheit" }, { "1", "Kelvin" } },
    { { "1", "Kelvin" }, { "1", "Celsius" } },
    { { " 2.54e-2 ", "Inch" }, { "12345678901234567890123", "Huge" } },
    { { "1", "Metre" }, { "0", "Nothing" } },
    { { "1e4000", "Beyond" }, { "1", "Metre" } },
    { { "1e-4000", "Tiny" }, { "1e4000", "Vast" } },
} };

void Convert(Engine& engine, std::uint8_t byte)
{
    const Pair& pair = kPairs[byte % kPairs.size()];
    ConvertTotal(engine, &pair.from, &pair.to, "Fuzz");
}

void RequireSame(const MemoryCalculator& a, const MemoryCalculator& b)
{
    Require(a.Items() == b.Items());
    Require(a.display.Text() == b.display.Text());
    Require(a.list.Selection() == b.list.Selection());
    Require(a.tape.lineCount() == b.tape.lineCount());
    for (int i = 0; i < a.tape.lineCount(); ++i)
        Require(a.tape.lineKind(i) == b.tape.lineKind(i));
    const CalcState& s = a.state;
    const CalcState& t = b.state;
    Require(SameBits(s.total, t.total));
    Require(s.entryText == t.entryText && s.pointEntered == t.pointEntered);
    Require(s.decimalsTyped == t.decimalsTyped && s.precision == t.precision);
    Require(s.startNewEntry == t.startNewEntry && s.currentKey == t.currentKey && s.pendingOp == t.pendingOp);
    Require(s.totalText == t.totalText);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryCalculator live;
    TapeSession session(live.engine, [] { return std::int64_t { 0 }; });
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] >= 0xF0)
            Convert(live.engine, data[i]);
        else if (const auto key = KeyForCharacter(data[i]))
            live.engine.PressKey(*key);
    }
    MemoryCalculator replayed;
    Replay(session.document().events(), replayed.engine);
    RequireSame(replayed, live);
    Require(replayed.beep.count() == 0);
    Require(session.document().lineCount() == live.tape.lineCount());
    return 0;
}
