// The history: a stored 10^6-line tape reopened; the database's bytes per committed line at 10^6
// lines; how long a committed line takes to reach the file; a key with the history recording.
#include "core/memory_calculator.h"
#include "history/history.h"
#include "history/tape_session.h"
#include "tests/common/temp_dir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace sumwright;

constexpr int kMillion = 1000000;

std::unique_ptr<History> OpenHistory(const std::filesystem::path& file, HistoryMode mode)
{
    std::string problem;
    return History::Open(file, mode, problem);
}

// A history holding one ended tape of `lines` committed lines of a working session's keys.
struct StoredMillion {
    StoredMillion()
    {
        auto history = OpenHistory(file, HistoryMode::Write);
        MemoryCalculator calculator;
        TapeSession session(calculator.engine);
        session.AttachHistory(history.get());
        // Six keys and two lines a round: "1234.5+" commits its entry, "=" an entry and a total.
        while (calculator.tape.lineCount() < kMillion)
            calculator.Press(calculator.tape.lineCount() % 3 == 0 ? "1234.5+" : "7.25=");
        lines = calculator.tape.lineCount();
        id = session.storedId();
        session.AttachHistory(nullptr);
        bytes = history->CheckpointedSize();
    }

    TempDir dir;
    std::filesystem::path file = dir.path() / "history.sqlite3";
    int lines = 0;
    std::int64_t id = 0;
    std::int64_t bytes = 0;
};

StoredMillion& Million()
{
    static StoredMillion stored;
    return stored;
}

void ReopenMillionLineTape(benchmark::State& bench)
{
    StoredMillion& stored = Million();
    auto history = OpenHistory(stored.file, HistoryMode::Read);
    for (auto _ : bench) {
        MemoryCalculator calculator;
        TapeSession session(calculator.engine);
        session.AttachHistory(history.get());
        if (session.Reopen(stored.id)) {
            bench.SkipWithError("the tape could not be reopened");
            return;
        }
        benchmark::DoNotOptimize(calculator.tape.lineCount());
        bench.counters["lines"] = calculator.tape.lineCount();
    }
}
BENCHMARK(ReopenMillionLineTape)->Unit(benchmark::kMillisecond)->Iterations(3);

void DatabaseBytesPerLine(benchmark::State& bench)
{
    StoredMillion& stored = Million();
    for (auto _ : bench)
        benchmark::DoNotOptimize(stored.bytes);
    bench.counters["bytes_per_line"] = static_cast<double>(stored.bytes) / stored.lines;
}
BENCHMARK(DatabaseBytesPerLine)->Iterations(1);

// From the key that commits a line until another connection reads it in the file.
void LineReachesTheFile(benchmark::State& bench)
{
    TempDir dir;
    const std::filesystem::path file = dir.path() / "history.sqlite3";
    auto history = OpenHistory(file, HistoryMode::Write);
    MemoryCalculator calculator;
    TapeSession session(calculator.engine);
    session.AttachHistory(history.get());
    calculator.Press("1+");
    auto reader = OpenHistory(file, HistoryMode::Read);
    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        calculator.Press("1+");
        const int lines = calculator.tape.lineCount();
        for (;;) {
            const std::vector<TapeSummary> tapes = reader->Tapes();
            if (!tapes.empty() && tapes.front().lineCount == lines)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        bench.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(LineReachesTheFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The engine's key with the session recording it and queuing it for the writer thread.
void PressKeyWithHistory(benchmark::State& bench)
{
    TempDir dir;
    auto history = OpenHistory(dir.path() / "history.sqlite3", HistoryMode::Write);
    MemoryCalculator calculator;
    TapeSession session(calculator.engine);
    session.AttachHistory(history.get());
    constexpr std::string_view keys = "1234.5+678.25-12\b3*1.5=/4=+99.99=";
    std::size_t k = 0;
    for (auto _ : bench) {
        calculator.engine.PressKey(static_cast<unsigned char>(keys[k]));
        k = k + 1 == keys.size() ? 0 : k + 1;
    }
}
BENCHMARK(PressKeyWithHistory);

} // namespace

BENCHMARK_MAIN();
