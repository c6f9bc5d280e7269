// The command line: the few options the program takes.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace sumwright {

struct Options {
    std::optional<std::string> configFile; // --config FILE
    bool batch = false;
    bool csv = false; // --csv: the terminal mode, ending with the tape as CSV
    bool listConfig = false;
    bool help = false;
    bool version = false;
    bool history = false; // --history: the terminal mode records its tapes
    bool noHistory = false; // --no-history: nothing is read or kept, in either mode
    bool reopen = false; // --reopen[=ID]: start from a stored tape, `reopenId` or the last one
    std::optional<std::int64_t> reopenId;
    bool listTapes = false; // --tapes
    std::optional<std::int64_t> deleteTape; // --delete-tape=ID
    bool forget = false; // --forget: delete every stored tape
    std::vector<std::string> passThrough; // arguments for the windowing toolkit
};

// Returns nullopt, after saying why on `err`, when an option is malformed.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err);

void PrintUsage(std::ostream& out);

} // namespace sumwright
