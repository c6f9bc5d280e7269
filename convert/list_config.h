// The --list-config report: the configuration exactly as a conversion reads it.
#pragma once

#include "convert/config_file.h"

#include <filesystem>
#include <iosfwd>

namespace sumwright {

// "[NAME]" for each listed section, then "NAME=FACTOR" for each unit it lists.
void PrintConfig(const ConfigFile& config, std::ostream& out);

// Reads `path` and prints it; returns 0, or 1 after saying so on `err` when it cannot be read.
int ListConfig(const std::filesystem::path& path, std::ostream& out, std::ostream& err);

} // namespace sumwright
