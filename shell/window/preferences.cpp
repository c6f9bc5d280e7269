// Preferences: read and written with QSettings in INI form, by the file's own path.
#include "shell/window/preferences.h"

#include <QFile>
#include <QSettings>
#include <QString>

#include <algorithm>
#include <array>

namespace sumwright {

namespace {

// Keeps two settings in an INI file and falls back to the default for a retention period it cannot
// use. Reading and writing take the path that PreferencesPath builds; an empty one means there is
// no configuration directory, and then reading gives the defaults and writing fails.
constexpr std::array kRetentionChoices = { 0, 30, 90, 365 };

} // namespace

std::filesystem::path PreferencesPath(const ConfigEnvironment& env)
{
    const std::filesystem::path dir = ConfigDirectory(env);
    // Joining the name to an empty directory would give a path relative to the working directory.
    return dir.empty() ? dir : dir / kPreferencesFileName;
}

Preferences ReadPreferences(const std::filesystem::path& file)
{
    Preferences preferences;
    if (file.empty())
        return preferences;
    QSettings settings(QFile::decodeName(file.c_str()), QSettings::IniFormat);
    preferences.keepTapes = settings.value(QStringLiteral("history/keepTapes"), true).toBool();
    bool number = false;
    const int days = settings.value(QStringLiteral("history/retentionDays"), 365).toInt(&number);
    // Only the listed periods are accepted: 45 is a valid number but leaves the default of 365 in
    // place.
    if (number && std::ranges::find(kRetentionChoices, days) != kRetentionChoices.end())
        preferences.retentionDays = days;
    return preferences;
}

bool WritePreferences(const std::filesystem::path& file, const Preferences& preferences)
{
    if (file.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    QSettings settings(QFile::decodeName(file.c_str()), QSettings::IniFormat);
    settings.setValue(QStringLiteral("history/keepTapes"), preferences.keepTapes);
    settings.setValue(QStringLiteral("history/retentionDays"), preferences.retentionDays);
    // Values may stay in memory until sync writes them, so the status is asked for only
    // afterwards.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace sumwright
