// The Conversions sheet offscreen, from CONVERT to the sheet painted: over 10^4 sections, and over
// one section of 10^6 units, with the process's peak memory while it is built.
#include "convert/conversions_sheet.h"
#include "core/memory_calculator.h"
#include "tests/common/temp_dir.h"

#include <QApplication>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <string_view>

namespace {

using namespace sumwright;

constexpr int kManySections = 10000;
constexpr int kManyUnits = 1000000;

std::string ManySections()
{
    std::string text;
    for (int s = 0; s < kManySections; ++s)
        text += "[Category " + std::to_string(s) + "]\nMetre=1\nInch=0.0254\nFoot=0.3048\n";
    return text;
}

std::string ManyUnits()
{
    std::string text = "[Many]\n";
    for (int u = 0; u < kManyUnits; ++u)
        text += "Unit " + std::to_string(u) + "=0." + std::to_string((u % 1000 + 1) * 7919) + "E-3\n";
    return text;
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKilobytes(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::stol(line.substr(field.size() + 1));
    return 0;
}

// Starts the peak resident size afresh from the current one, as the kernel allows.
void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// CONVERT on `content`, timed until the sheet has been exposed and painted; closing it is not timed.
void ShowSheet(benchmark::State& bench, const std::string& content)
{
    const TempDir dir;
    const std::filesystem::path file = dir.Write("SUMWRGHT.INI", content);
    MemoryCalculator calculator;
    QWidget owner;
    owner.show();
    QApplication::processEvents();
    double peakMegabytes = 0;
    for (auto _ : bench) {
        ResetPeakMemory();
        const long before = StatusKilobytes("VmRSS");
        ConversionsSheet* sheet = ShowConversions(&owner, calculator.engine, file);
        if (sheet == nullptr) {
            bench.SkipWithError("no sheet was opened");
            break;
        }
        while (sheet->windowHandle() == nullptr || !sheet->windowHandle()->isExposed())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        bench.PauseTiming();
        peakMegabytes = std::max(peakMegabytes, static_cast<double>(StatusKilobytes("VmHWM") - before) / 1024);
        delete sheet;
        QApplication::processEvents();
        bench.ResumeTiming();
    }
    bench.counters["peak_megabytes"] = peakMegabytes;
}

void ShowSheetTenThousandSections(benchmark::State& bench)
{
    ShowSheet(bench, ManySections());
}
BENCHMARK(ShowSheetTenThousandSections)->Unit(benchmark::kMillisecond)->Iterations(3);

void ShowPageMillionUnits(benchmark::State& bench)
{
    ShowSheet(bench, ManyUnits());
}
BENCHMARK(ShowPageMillionUnits)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
