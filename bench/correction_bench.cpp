// A correction of the first entry of a long tape: the whole tape recalculated by replay, on the
// in-memory ports the terminal mode uses.
#include "core/memory_calculator.h"
#include "history/tape_session.h"

#include <benchmark/benchmark.h>

#include <string_view>

namespace {

using namespace sumwright;

// Entries with decimals under every operator but "/", a total now and then: each key a line's share.
constexpr std::string_view kLines[] = { "1234.5+", "678.25-", "12.5*", "1.0001%", "99.99=" };

void Fill(MemoryCalculator& m, int lines)
{
    for (int line = 0; m.tape.lineCount() < lines; ++line)
        m.Press(kLines[line % std::size(kLines)]);
}

void CorrectFirstEntry(benchmark::State& bench, int lines)
{
    MemoryCalculator m;
    TapeSession session(m.engine);
    Fill(m, lines);
    int k = 0;
    for (auto _ : bench) {
        // Two numbers in turn, so that every correction changes the tape.
        if (session.Correct(1, ++k % 2 == 0 ? "1234.5" : "4321.5"))
            bench.SkipWithError("the correction was refused");
    }
    bench.counters["lines"] = m.tape.lineCount();
}

void CorrectFirstEntryHundredThousandLines(benchmark::State& bench)
{
    CorrectFirstEntry(bench, 100000);
}
BENCHMARK(CorrectFirstEntryHundredThousandLines)->Unit(benchmark::kMillisecond);

void CorrectFirstEntryMillionLines(benchmark::State& bench)
{
    CorrectFirstEntry(bench, 1000000);
}
BENCHMARK(CorrectFirstEntryMillionLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
