// The base-directory rule the configuration and the state directory share, and the environment it reads.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sumwright {

// The variable's value; unset and empty are both nullopt.
std::optional<std::string> EnvironmentVariable(const char* name);

// HOME, else the account's home directory (a session started without HOME, such as a service or
// `env -i`, still has an account with a home).
std::optional<std::string> HomeDirectory();

// `own` when set (the program's own variable); else `xdgHome`/sumwright when that is absolute (a
// relative one is invalid and ignored, as the base directory rules say); else
// `home`/`underHome`/sumwright. Empty when none applies.
std::filesystem::path SumwrightDirectory(const std::optional<std::string>& own,
    const std::optional<std::string>& xdgHome, const std::optional<std::string>& home,
    const std::filesystem::path& underHome);

} // namespace sumwright
