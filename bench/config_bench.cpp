// Reading a large SUMWRGHT.INI from disk and answering every lookup the Conversions sheet makes.
#include "convert/config_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace sumwright;

constexpr int kSections = 100;
constexpr int kUnits = 100;

// Sections of units with realistic names and factors, in the file's usual form.
std::filesystem::path WriteLargeConfig()
{
    std::string dir = (std::filesystem::temp_directory_path() / "sumwright-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr)
        std::abort();
    const std::filesystem::path file = std::filesystem::path(dir) / "SUMWRGHT.INI";
    std::ofstream out(file, std::ios::binary);
    out << "; generated for the benchmark\r\n";
    for (int s = 0; s < kSections; ++s) {
        out << "[Category " << s << "]\r\n";
        for (int u = 0; u < kUnits; ++u)
            out << "Unit " << u << " of " << s << " = 0." << (u + 1) * 7919 << "E" << (u % 7) - 3 << "\r\n";
    }
    return file;
}

// Read the file, list its sections, list every section's keys, read every value.
void ReadAndListWholeFile(benchmark::State& bench)
{
    const std::filesystem::path file = WriteLargeConfig();
    std::size_t values = 0;
    for (auto _ : bench) {
        const auto config = ReadConfigFile(file);
        for (const std::string& section : config->ListSections()) {
            for (const std::string& key : config->ListKeys(section)) {
                benchmark::DoNotOptimize(config->ReadValue(section, key));
                ++values;
            }
        }
    }
    bench.counters["values"]
        = benchmark::Counter(static_cast<double>(values) / static_cast<double>(bench.iterations()));
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(ReadAndListWholeFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
