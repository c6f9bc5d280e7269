// The terminal mode's records: one calculator over in-memory ports, its tape session and, when
// asked, the history.
#include "shell/terminal/batch_mode.h"

#include "core/memory_calculator.h"
#include "history/history.h"
#include "history/state_location.h"
#include "history/tape_session.h"
#include "shell/terminal/batch.h"
#include "shell/terminal/convert_command.h"
#include "shell/terminal/standard_streams.h"
#include "shell/terminal/tape_commands.h"
#include "tape/pdf_printer.h"

#include <iostream>

namespace sumwright {

namespace {

// --history writes; --reopen alone only reads. Without either, the history is not touched.
std::unique_ptr<History> OpenHistory(const Options& options)
{
    // --no-history overrules both other options, so not even a reopen can touch the stored tapes.
    if (options.noHistory || (!options.history && !options.reopen))
        return nullptr;
    std::string problem;
    // With both options given, --history decides: a reopened tape then comes from a history opened
    // for writing.
    const HistoryMode mode = options.history ? HistoryMode::Write : HistoryMode::Read;
    auto history = History::Open(HistoryPath(StateEnvironment::FromProcess()), mode, problem);
    // A problem can be reported although a history was opened; only a null result adds that the
    // run goes on without one.
    if (!problem.empty())
        std::cerr << "sumwright: " << problem << (history ? "\n" : "; running without history\n");
    if (history)
        history->SetFailureListener(
            [](const std::string& failure) { std::cerr << "sumwright: " << failure << "; running without history\n"; });
    return history;
}

} // namespace

// Builds the calculator and its tape session, reopens a stored tape if asked, registers the
// commands and then reads the input. The session holds references to these local objects, so they
// must all live until RunBatch returns.
int RunBatchMode(const Options& options)
{
    // Made first, so that it outlives the session that ends the tape in it.
    const std::unique_ptr<History> history = OpenHistory(options);
    MemoryCalculator calculator;
    TapeSession tapes(calculator.engine);
    tapes.AttachHistory(history.get());
    if (options.reopen) {
        // The null test comes first and covers --no-history as well as a history that could not be
        // opened, so neither reopen call runs without one.
        const auto problem = history == nullptr ? std::optional<std::string>("there is no stored tape to reopen")
            : options.reopenId                  ? tapes.Reopen(*options.reopenId)
                                                : tapes.ReopenLast();
        if (problem) {
            std::cerr << "sumwright: cannot reopen: " << *problem << '\n';
            // Ends before any input is read: keys meant to continue a stored tape must not be
            // typed onto an empty one.
            return 1;
        }
    }

    BatchSession session { calculator.engine, calculator.list, calculator.display, calculator.beep, {} };
    session.csv = options.csv;
    session.marks = &tapes;
    session.commands.emplace(
        "convert", MakeConvertCommand(calculator.engine, options.configFile, ConfigEnvironment::FromProcess()));
    PdfPrinter pdf;
    // Captured by reference, so the tape and the display are read when the command runs, and a
    // print in mid-input shows the state at that line. `pdf` stays outside the handler, so
    // repeated prints share one printer.
    session.commands["print"] = [&](std::string_view file, std::ostream& err) {
        return pdf.Print(calculator.tape, calculator.display.Text(), std::string(file), err, tapes);
    };
    AddTapeCommands(session, tapes);
    return RunBatch(session, std::cin, std::cout, std::cerr, StandardInputError);
}

} // namespace sumwright
