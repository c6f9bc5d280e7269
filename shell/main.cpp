// Program entry: the command line picks the keypad window, the terminal mode or a listing.
#include "convert/config_location.h"
#include "convert/list_config.h"
#include "history/state_location.h"
#include "shell/options.h"
#include "shell/terminal/batch_mode.h"
#include "shell/terminal/history_commands.h"
#include "shell/terminal/standard_streams.h"
#include "shell/version.h"
#include "shell/window/window_mode.h"

#include <iostream>

namespace {

// Tells the terminal mode by its own options. --csv needs no test because the parser sets batch
// with it, while --history, --reopen and --config alone leave the window as the choice.
bool IsTerminalMode(const sumwright::Options& options)
{
    return options.help || options.version || options.listConfig || options.batch || options.listTapes
        || options.deleteTape || options.forget;
}

// The first option that matches wins, so --help beside --forget prints the usage and deletes
// nothing. The batch run comes last, when none of the listings or history commands was asked for.
int RunTerminalMode(const sumwright::Options& options)
{
    using namespace sumwright;
    if (options.help) {
        PrintUsage(std::cout);
        return 0;
    }
    if (options.version) {
        std::cout << kProgramTitle << '\n';
        return 0;
    }
    if (options.listConfig)
        return ListConfig(ConfigPathToRead(options.configFile, ConfigEnvironment::FromProcess()), std::cout, std::cerr);
    // Looked up only now, so help, version and the configuration listing run without asking for
    // the state directory.
    const std::filesystem::path history = HistoryPath(StateEnvironment::FromProcess());
    if (options.listTapes)
        return ListTapes(history, std::cout, std::cerr);
    if (options.deleteTape)
        return DeleteStoredTape(history, *options.deleteTape, std::cerr);
    if (options.forget)
        return ForgetHistory(history, std::cerr);
    return RunBatchMode(options);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace sumwright;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto options = ParseOptions(args, std::cerr);
    // Status 2 marks a malformed command line, apart from the 1 that a failed run returns.
    if (!options)
        return 2;
    if (!IsTerminalMode(*options))
        return RunWindowMode(argc, argv, *options);
    HoldClosedStandardStreams();
    const int status = RunTerminalMode(*options);
    // Whatever the mode did, output that never reached standard output makes it a failure.
    return FinishStandardOutput(std::cerr) ? status : 1;
}
