// The state directory from the environment.
#include "history/state_location.h"

#include "convert/config_location.h"

#include <cstdlib>

namespace sumwright {

namespace {

std::optional<std::string> Variable(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

} // namespace

StateEnvironment StateEnvironment::FromProcess()
{
    StateEnvironment env;
    env.stateDir = Variable("SUMWRIGHT_STATE_DIR");
    env.xdgStateHome = Variable("XDG_STATE_HOME");
    // The home is found as the configuration's is, the account's when HOME is unset.
    env.home = ConfigEnvironment::FromProcess().home;
    return env;
}

std::filesystem::path StateDirectory(const StateEnvironment& env)
{
    if (env.stateDir)
        return *env.stateDir;
    // A relative XDG_STATE_HOME is invalid and ignored, as the base directory rules say.
    if (env.xdgStateHome && std::filesystem::path(*env.xdgStateHome).is_absolute())
        return std::filesystem::path(*env.xdgStateHome) / "sumwright";
    if (env.home)
        return std::filesystem::path(*env.home) / ".local" / "state" / "sumwright";
    return {};
}

std::filesystem::path HistoryPath(const StateEnvironment& env)
{
    const std::filesystem::path dir = StateDirectory(env);
    return dir.empty() ? dir : dir / kHistoryFileName;
}

} // namespace sumwright
