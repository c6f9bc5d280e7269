// Making the configuration file ready for the editor.
#include "shell/config_file_to_edit.h"

#include <system_error>

namespace sumwright {

FileToEdit PrepareConfigForEditing(const std::optional<std::string>& configFile, const ConfigEnvironment& env)
{
    if (configFile)
        return { *configFile, {} };
    const std::filesystem::path user = UserConfigPath(env);
    if (user.empty())
        return { kConfigFileName, "There is no home directory to keep it in." };
    if (!UserFileIsAbsent(user))
        return { user, {} };
    std::error_code error;
    std::filesystem::create_directories(user.parent_path(), error);
    if (error)
        return { user, "The folder " + user.parent_path().string() + " cannot be made: " + error.message() + "." };
    // copy_file refuses to overwrite, so a file that appeared meanwhile is left as it is. A copy
    // that fails leaves the editor to make the file.
    const std::filesystem::path shipped = DefaultConfigPath();
    if (!shipped.empty())
        std::filesystem::copy_file(shipped, user, std::filesystem::copy_options::none, error);
    return { user, {} };
}

std::string EditorProgram(const char* editorVariable)
{
    return editorVariable != nullptr && *editorVariable != 0 ? editorVariable : "xdg-open";
}

bool ExitStatusCounts(const char* editorVariable)
{
    return EditorProgram(editorVariable) == "xdg-open";
}

} // namespace sumwright
