// The state directory from the environment.
#include "history/state_location.h"

#include "io/base_directory.h"

namespace sumwright {

// Gathers the environment in one place; StateDirectory and HistoryPath work from the values they
// are handed.
StateEnvironment StateEnvironment::FromProcess()
{
    StateEnvironment env;
    env.stateDir = EnvironmentVariable("SUMWRIGHT_STATE_DIR");
    env.xdgStateHome = EnvironmentVariable("XDG_STATE_HOME");
    env.home = HomeDirectory();
    return env;
}

std::filesystem::path StateDirectory(const StateEnvironment& env)
{
    return SumwrightDirectory(env.stateDir, env.xdgStateHome, env.home, std::filesystem::path(".local") / "state");
}

std::filesystem::path HistoryPath(const StateEnvironment& env)
{
    const std::filesystem::path dir = StateDirectory(env);
    // An empty directory is passed on as it is, since joining the file name to it would give a
    // relative path in the current directory.
    return dir.empty() ? dir : dir / kHistoryFileName;
}

} // namespace sumwright
