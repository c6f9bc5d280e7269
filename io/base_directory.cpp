// The program's directories from the environment, by the base directory rules.
#include "io/base_directory.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace sumwright {

std::optional<std::string> EnvironmentVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

std::optional<std::string> HomeDirectory()
{
    if (auto home = EnvironmentVariable("HOME"))
        return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    // A missing account is no error to getpwuid_r: it returns 0 and leaves found null, so both are
    // tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr
        || found->pw_dir == nullptr || *found->pw_dir == '\0')
        return std::nullopt;
    // pw_dir points into buffer, so it is copied before the buffer goes.
    return std::string(found->pw_dir);
}

std::filesystem::path SumwrightDirectory(const std::optional<std::string>& own,
    const std::optional<std::string>& xdgHome, const std::optional<std::string>& home,
    const std::filesystem::path& underHome)
{
    // Taken as it stands, with no "sumwright" added. Without it, an xdgHome of "data" is relative
    // and skipped, so home "/home/u" with underHome ".local/state" gives
    // "/home/u/.local/state/sumwright".
    if (own)
        return *own;
    if (xdgHome && std::filesystem::path(*xdgHome).is_absolute())
        return std::filesystem::path(*xdgHome) / "sumwright";
    if (home)
        return std::filesystem::path(*home) / underHome / "sumwright";
    return {};
}

} // namespace sumwright
