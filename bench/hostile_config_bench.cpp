// Reading each hostile configuration file from disk and listing and reading all of it.
#include "convert/config_file.h"
#include "tests/common/hostile_configs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace sumwright;

std::filesystem::path WriteConfig(const std::string& content)
{
    std::string dir = (std::filesystem::temp_directory_path() / "sumwright-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr)
        std::abort();
    const std::filesystem::path file = std::filesystem::path(dir) / "SUMWRGHT.INI";
    std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    return file;
}

// The file read as the program reads it, then every section listed, every key, every value read.
void ReadHostileConfig(benchmark::State& bench, std::string (*make)())
{
    const std::filesystem::path file = WriteConfig(make());
    std::size_t values = 0;
    for (auto _ : bench) {
        const auto config = ReadConfigFile(file);
        if (!config) {
            bench.SkipWithError("the file could not be read");
            break;
        }
        for (const std::string& section : config->ListSections()) {
            for (const std::string& key : config->ListKeys(section)) {
                benchmark::DoNotOptimize(config->ReadValue(section, key));
                ++values;
            }
        }
    }
    bench.counters["values"]
        = benchmark::Counter(static_cast<double>(values) / static_cast<double>(bench.iterations()));
    bench.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove_all(file.parent_path());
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
