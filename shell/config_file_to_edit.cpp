// Making the configuration file ready for the editor.
#include "shell/config_file_to_edit.h"

#include "io/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace sumwright {

namespace {

// The whole file, or why it cannot be read, as the system words it.
std::string ReadWholeFile(const std::filesystem::path& file, std::string& content)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::generic_category().message(errno);
    char buffer[65536];
    std::string problem;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            problem = std::generic_category().message(errno);
        if (got <= 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return problem;
}

// Copies the shipped default to `user`, whole or not at all, and never over a file the user made
// meanwhile; why it could not, else empty.
std::string CopyDefault(const std::filesystem::path& shipped, const std::filesystem::path& user)
{
    std::string content;
    if (const std::string problem = ReadWholeFile(shipped, content); !problem.empty())
        return "The default configuration " + shipped.string() + " cannot be read: " + problem + ".";
    const std::optional<std::string> failure = WriteWholeFile(user, content, ExistingFile::Keep);
    // A file that appeared meanwhile is the user's own and is the one to edit.
    if (failure && UserFileIsAbsent(user))
        return "The default configuration cannot be copied there: " + *failure + ".";
    return {};
}

} // namespace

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
    // Without a shipped default the editor starts on a new file.
    const std::filesystem::path shipped = DefaultConfigPath();
    return { user, shipped.empty() ? std::string() : CopyDefault(shipped, user) };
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
