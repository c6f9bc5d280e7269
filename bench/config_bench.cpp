// Reading a large SUMWRGHT.INI from disk and answering every lookup the Conversions sheet makes.
#include "bench/read_whole_config.h"
#include "tests/common/temp_dir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

using namespace sumwright;

constexpr int kSections = 100;
constexpr int kUnits = 100;

// Sections of units with realistic names and factors, in the file's usual form.
std::string LargeConfig()
{
    std::ostringstream out;
    out << "; generated for the benchmark\r\n";
    for (int s = 0; s < kSections; ++s) {
        out << "[Category " << s << "]\r\n";
        for (int u = 0; u < kUnits; ++u)
            out << "Unit " << u << " of " << s << " = 0." << (u + 1) * 7919 << "E" << (u % 7) - 3 << "\r\n";
    }
    return out.str();
}

// Read the file, list its sections, list every section's keys, read every value.
void ReadAndListWholeFile(benchmark::State& bench)
{
    const TempDir dir;
    ReadWholeConfig(bench, dir.Write("SUMWRGHT.INI", LargeConfig()));
}
BENCHMARK(ReadAndListWholeFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
