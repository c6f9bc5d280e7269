// Reading a configuration file as the Conversions sheet can: the file, its sections, every key, every value.
#pragma once

#include "convert/config_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace sumwright {

// One timed read per iteration; reports the values read per pass as the counter "values".
inline void ReadWholeConfig(benchmark::State& bench, const std::filesystem::path& file)
{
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
    if (bench.iterations() > 0)
        bench.counters["values"]
            = benchmark::Counter(static_cast<double>(values) / static_cast<double>(bench.iterations()));
}

} // namespace sumwright
