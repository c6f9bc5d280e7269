// Where the conversion configuration is: the user's SUMWRGHT.INI, the shipped default, --config.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sumwright {

inline constexpr const char* kConfigFileName = "SUMWRGHT.INI";

// The parts of the process environment that decide the configuration directory; unset and empty
// variables are both nullopt.
struct ConfigEnvironment {
    std::optional<std::string> configDir; // SUMWRIGHT_CONFIG_DIR
    std::optional<std::string> xdgConfigHome; // XDG_CONFIG_HOME
    std::optional<std::string> home; // HOME, else the account's home directory

    static ConfigEnvironment FromProcess();
};

// The configuration directory: SUMWRIGHT_CONFIG_DIR, else $XDG_CONFIG_HOME/sumwright, else
// ~/.config/sumwright. Empty when there is no home directory to put it in.
std::filesystem::path ConfigDirectory(const ConfigEnvironment& env);

// SUMWRGHT.INI in the configuration directory, whether or not it exists.
std::filesystem::path UserConfigPath(const ConfigEnvironment& env);

// The default configuration shipped with the program; empty when it cannot be found.
std::filesystem::path DefaultConfigPath();

// True only when nothing is at `user`. A dangling link, a directory, or a path whose folders
// cannot be searched is a file the user has that cannot be read: falling back to the default
// would hide the problem.
bool UserFileIsAbsent(const std::filesystem::path& user);

// The file a conversion reads: `configFile` (--config) when given, with no fallback; else the
// user's file unless it is absent; else the shipped default. When neither exists, the user's
// path, so that a report names the file the user is expected to make.
std::filesystem::path ConfigPathToRead(const std::optional<std::string>& configFile, const ConfigEnvironment& env);

} // namespace sumwright
