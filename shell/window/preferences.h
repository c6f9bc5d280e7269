// Preferences: the user's choices about keeping tapes, in sumwright.conf in the configuration directory.
#pragma once

#include "convert/config_location.h"

#include <filesystem>

namespace sumwright {

inline constexpr const char* kPreferencesFileName = "sumwright.conf";

struct Preferences {
    bool keepTapes = true;
    // Tapes that ended longer ago are deleted at start: 30, 90 or 365 days, or 0 for forever.
    int retentionDays = 365;
};

std::filesystem::path PreferencesPath(const ConfigEnvironment& env);
// The file's choices; a missing file, key or a value out of place gives the default.
Preferences ReadPreferences(const std::filesystem::path& file);
// False when the file could not be written.
bool WritePreferences(const std::filesystem::path& file, const Preferences& preferences);

} // namespace sumwright
