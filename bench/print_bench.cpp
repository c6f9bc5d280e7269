// Printing a tape of ten thousand lines into a PDF file through the Qt printer; the target is under 1 s.
#include "tape/memory_list.h"
#include "tape/pdf_printer.h"
#include "tape/tape.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

namespace {

using namespace sumwright;

void PrintTenThousandLinesToPdf(benchmark::State& bench)
{
    MemoryList list;
    Tape tape(list);
    for (int i = 0; i < 10000; ++i)
        tape.TapeWrite(std::to_string(1234.5 + i), '+', true);
    const std::string file = (std::filesystem::temp_directory_path() / "sumwright-print-bench.pdf").string();
    PdfPrinter pdf;
    std::ostringstream err;
    for (auto _ : bench) {
        if (!pdf.Print(tape, "12345678.5", file, err)) {
            bench.SkipWithError(err.str().c_str());
            break;
        }
    }
    bench.counters["lines"] = tape.lineCount();
    std::error_code error;
    bench.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file, error));
    std::filesystem::remove(file, error);
}
BENCHMARK(PrintTenThousandLinesToPdf)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
