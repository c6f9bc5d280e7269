// Reading each hostile configuration file from disk and listing and reading all of it.
#include "bench/read_whole_config.h"
#include "tests/common/hostile_configs.h"
#include "tests/common/temp_dir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace sumwright;

// The file read as the program reads it, then every section listed, every key, every value read.
void ReadHostileConfig(benchmark::State& bench, std::string (*make)())
{
    const TempDir dir;
    const std::filesystem::path file = dir.Write("SUMWRGHT.INI", make());
    ReadWholeConfig(bench, file);
    bench.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

} // namespace

int main(int argc, char** argv)
{
    for (const hostile::HostileConfig& hostile : hostile::kHostileConfigs) {
        benchmark::RegisterBenchmark(
            (std::string("ReadHostileConfig/") + hostile.name).c_str(), ReadHostileConfig, hostile.make)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
