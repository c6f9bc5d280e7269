// The terminal mode's "@convert SECTION|FROM|TO" command.
#pragma once

#include "convert/config_location.h"
#include "shell/terminal/batch.h"

#include <optional>
#include <string>

namespace sumwright {

// Reads the configuration afresh at each use (`configFile` is --config), except a file that is not
// a regular file (a pipe), whose one reading serves the whole session; picks the first listed
// section and units named exactly as given, and converts as OK on that page does. A failure
// prints "Conversion Failed", after the reason when the configuration cannot be read, and
// changes nothing.
BatchCommand MakeConvertCommand(Engine& engine, std::optional<std::string> configFile, ConfigEnvironment env);

} // namespace sumwright
