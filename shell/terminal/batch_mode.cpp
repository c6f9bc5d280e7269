// The terminal mode's records: one calculator over an in-memory tape list, display and beep.
#include "shell/terminal/batch_mode.h"

#include "core/memory_calculator.h"
#include "shell/terminal/batch.h"
#include "shell/terminal/convert_command.h"
#include "tape/pdf_printer.h"

#include <iostream>

namespace sumwright {

int RunBatchMode(const Options& options)
{
    MemoryCalculator calculator;
    BatchSession session { calculator.engine, calculator.list, calculator.display, calculator.beep, {} };
    session.csv = options.csv;
    session.commands.emplace(
        "convert", MakeConvertCommand(calculator.engine, options.configFile, ConfigEnvironment::FromProcess()));
    PdfPrinter pdf;
    session.commands["print"] = [&](std::string_view file, std::ostream& err) {
        return pdf.Print(calculator.tape, calculator.display.Text(), std::string(file), err);
    };
    return RunBatch(session, std::cin, std::cout, std::cerr);
}

} // namespace sumwright
