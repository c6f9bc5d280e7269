// The configuration directory from the environment, and the choice between user file and default.
#include "convert/config_location.h"

#include "resources/data_files.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace sumwright {

namespace {

std::optional<std::string> Variable(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

// A session started without HOME (a service, `env -i`) still has an account with a home.
std::optional<std::string> AccountHome()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr
        || found->pw_dir == nullptr || *found->pw_dir == '\0')
        return std::nullopt;
    return std::string(found->pw_dir);
}

} // namespace

bool UserFileIsAbsent(const std::filesystem::path& user)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(user, error);
    if (!error)
        return status.type() == std::filesystem::file_type::not_found;
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

ConfigEnvironment ConfigEnvironment::FromProcess()
{
    ConfigEnvironment env;
    env.configDir = Variable("SUMWRIGHT_CONFIG_DIR");
    env.xdgConfigHome = Variable("XDG_CONFIG_HOME");
    env.home = Variable("HOME");
    if (!env.home)
        env.home = AccountHome();
    return env;
}

std::filesystem::path ConfigDirectory(const ConfigEnvironment& env)
{
    if (env.configDir)
        return *env.configDir;
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules say.
    if (env.xdgConfigHome && std::filesystem::path(*env.xdgConfigHome).is_absolute())
        return std::filesystem::path(*env.xdgConfigHome) / "sumwright";
    if (env.home)
        return std::filesystem::path(*env.home) / ".config" / "sumwright";
    return {};
}

std::filesystem::path UserConfigPath(const ConfigEnvironment& env)
{
    const std::filesystem::path dir = ConfigDirectory(env);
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
    return shipped.empty() ? user : shipped;
}

} // namespace sumwright
