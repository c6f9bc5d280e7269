// Where the history lives: the state directory and the database file in it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sumwright {

inline constexpr const char* kHistoryFileName = "history.sqlite3";

// The parts of the process environment that decide the state directory; unset and empty
// variables are both nullopt.
struct StateEnvironment {
    std::optional<std::string> stateDir; // SUMWRIGHT_STATE_DIR
    std::optional<std::string> xdgStateHome; // XDG_STATE_HOME
    std::optional<std::string> home; // HOME, else the account's home directory

    static StateEnvironment FromProcess();
};

// SUMWRIGHT_STATE_DIR, else $XDG_STATE_HOME/sumwright when that is absolute, else
// ~/.local/state/sumwright. Empty when there is no home directory to put it in.
std::filesystem::path StateDirectory(const StateEnvironment& env);

// history.sqlite3 in the state directory, whether or not it exists; empty without a directory.
std::filesystem::path HistoryPath(const StateEnvironment& env);

} // namespace sumwright
