// The configuration directory from the environment, and the choice between user file and default.
#include "convert/config_location.h"

#include "io/base_directory.h"
#include "resources/data_files.h"

#include <system_error>

namespace sumwright {

bool UserFileIsAbsent(const std::filesystem::path& user)
{
    std::error_code error;
    // Looks at the link itself, not its target, so a dangling link counts as present.
    const std::filesystem::file_status status = std::filesystem::symlink_status(user, error);
    if (!error)
        return status.type() == std::filesystem::file_type::not_found;
    // Either error means that nothing can be at the path: a part of it is missing, or a folder in
    // it is really a file. Other errors, such as a denied search, count as present.
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

ConfigEnvironment ConfigEnvironment::FromProcess()
{
    ConfigEnvironment env;
    env.configDir = EnvironmentVariable("SUMWRIGHT_CONFIG_DIR");
    env.xdgConfigHome = EnvironmentVariable("XDG_CONFIG_HOME");
    env.home = HomeDirectory();
    return env;
}

std::filesystem::path ConfigDirectory(const ConfigEnvironment& env)
{
    return SumwrightDirectory(env.configDir, env.xdgConfigHome, env.home, ".config");
}

std::filesystem::path UserConfigPath(const ConfigEnvironment& env)
{
    const std::filesystem::path dir = ConfigDirectory(env);
    // An empty directory stays empty; joining the name to it would give a relative path, read from
    // the working directory.
    return dir.empty() ? dir : dir / kConfigFileName;
}

std::filesystem::path DefaultConfigPath()
{
    return FindDataFile(kConfigFileName);
}

std::filesystem::path ConfigPathToRead(const std::optional<std::string>& configFile, const ConfigEnvironment& env)
{
    if (configFile)
        return *configFile;
    const std::filesystem::path user = UserConfigPath(env);
    if (!user.empty() && !UserFileIsAbsent(user))
        return user;
    const std::filesystem::path shipped = DefaultConfigPath();
    // The user's path may itself be empty here, which ReadConfig reports as "no file was named".
    return shipped.empty() ? user : shipped;
}

} // namespace sumwright
