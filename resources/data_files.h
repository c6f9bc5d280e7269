// Finding the files the program ships (default configuration, help pages) beside its executable.
#pragma once

#include <filesystem>
#include <string_view>

namespace sumwright {

// The shipped file `name` under share/sumwright: beside the executable in a build tree, or in
// the installation prefix of an installed program (bin/../share/sumwright). Empty when neither
// holds it.
std::filesystem::path FindDataFile(std::string_view name);

} // namespace sumwright
