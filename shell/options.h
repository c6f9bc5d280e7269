// The command line: the few options the program takes.
#pragma once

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
    std::vector<std::string> passThrough; // arguments for the windowing toolkit
};

// Returns nullopt, after saying why on `err`, when an option is malformed.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err);

void PrintUsage(std::ostream& out);

} // namespace sumwright
