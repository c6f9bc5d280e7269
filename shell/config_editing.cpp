// Preparing the configuration file for the editor.
#include "shell/config_editing.h"

#include <system_error>

namespace sumwright {

std::filesystem::path PrepareConfigForEditing(
    const std::optional<std::string>& configFile, const ConfigEnvironment& env)
{
    if (configFile)
        return *configFile;
    const std::filesystem::path user = UserConfigPath(env);
    std::error_code error;
    if (user.empty() || std::filesystem::exists(user, error))
        return user;
    const std::filesystem::path shipped = DefaultConfigPath();
    std::filesystem::create_directories(user.parent_path(), error);
    // copy_file refuses to overwrite, so a file that appeared meanwhile is left as it is. A copy
    // that fails leaves the editor to make the file.
    if (!shipped.empty())
        std::filesystem::copy_file(shipped, user, std::filesystem::copy_options::none, error);
    return user;
}

std::string EditorProgram(const char* editorVariable)
{
    return editorVariable != nullptr && *editorVariable != 0 ? editorVariable : "xdg-open";
}

} // namespace sumwright
