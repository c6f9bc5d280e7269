// PressKey on a realistic key mix through the in-memory ports, on an empty and on a long tape.
#include "core/engine.h"
#include "core/memory_calculator.h"

#include <benchmark/benchmark.h>

#include <string_view>

namespace {

using namespace sumwright;

// Entries with decimals, chained operators, a correction and totals: one working session.
constexpr std::string_view kKeys = "1234.5+678.25-12\b3*1.5=/4=+99.99=%10=C";

void Type(benchmark::State& bench, MemoryCalculator& m, std::string_view keys)
{
    std::size_t k = 0;
    for (auto _ : bench) {
        m.engine.PressKey(static_cast<unsigned char>(keys[k]));
        k = k + 1 == keys.size() ? 0 : k + 1;
    }
    bench.SetItemsProcessed(bench.iterations());
}

// The key mix ends with Clear, so the tape stays short.
void PressKeyEmptyTape(benchmark::State& bench)
{
    MemoryCalculator m;
    Type(bench, m, kKeys);
}
BENCHMARK(PressKeyEmptyTape);

// Without the Clear, on a tape that already holds a million lines.
void PressKeyMillionLines(benchmark::State& bench)
{
    MemoryCalculator m;
    for (int i = 0; i < 1000000; ++i)
        m.tape.TapeWrite("1234.5", '+', true);
    Type(bench, m, kKeys.substr(0, kKeys.size() - 1));
    bench.counters["lines"] = m.tape.lineCount();
}
BENCHMARK(PressKeyMillionLines);

} // namespace

BENCHMARK_MAIN();
