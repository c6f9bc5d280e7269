// The editor runs in a grandchild; the child in between waits for it and writes one result byte.
#include "shell/editor_launch.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sumwright {

namespace {

constexpr int kExecFailed = 127;

void WriteResult(int fd, bool ok)
{
    const char byte = ok ? 0 : 1;
    while (write(fd, &byte, 1) < 0 && errno == EINTR) { }
}

// Runs in the forked watcher: only async-signal-safe calls from here on.
[[noreturn]] void Watch(int resultFd, char* const argv[], bool exitStatusCounts)
{
    setsid(); // leave the program's session, so closing its terminal or group spares the editor
    // Keep only the standard streams and the result pipe: the program's own connections (the
    // display's among them) must close when it exits, not live on with the editor.
    if (resultFd != 3) {
        dup2(resultFd, 3);
        resultFd = 3;
    }
    if (close_range(4, ~0U, 0) != 0)
        for (int fd = 4; fd < 1024; ++fd)
            close(fd);
    int execFailed[2];
    if (pipe2(execFailed, O_CLOEXEC) != 0) {
        WriteResult(resultFd, false);
        _exit(1);
    }
    const pid_t editor = fork();
    if (editor == 0) {
        close(execFailed[0]);
        close(resultFd);
        execvp(argv[0], argv);
        const char byte = 1;
        [[maybe_unused]] const auto written = write(execFailed[1], &byte, 1);
        _exit(kExecFailed);
    }
    close(execFailed[1]);
    if (editor < 0) {
        WriteResult(resultFd, false);
        _exit(1);
    }
    char byte = 0;
    ssize_t got;
    while ((got = read(execFailed[0], &byte, 1)) < 0 && errno == EINTR) { }
    const bool started = got == 0;
    // The program reaps this watcher once it has the result; an editor left running is reaped by
    // whoever adopts it.
    if (!exitStatusCounts || !started) {
        WriteResult(resultFd, started);
        _exit(0);
    }
    int status = 0;
    while (waitpid(editor, &status, 0) < 0 && errno == EINTR) { }
    WriteResult(resultFd, WIFEXITED(status) && WEXITSTATUS(status) == 0);
    _exit(0);
}

} // namespace

EditorLaunch LaunchEditor(const std::string& program, const std::string& file, bool exitStatusCounts)
{
    EditorLaunch launch;
    int result[2];
    if (pipe2(result, O_CLOEXEC) != 0)
        return launch;
    // Prepared before forking: the watcher may not allocate.
    std::string programCopy = program;
    std::string fileCopy = file;
    char* const argv[] = { programCopy.data(), fileCopy.data(), nullptr };
    const pid_t watcher = fork();
    if (watcher == 0) {
        close(result[0]);
        Watch(result[1], argv, exitStatusCounts);
    }
    close(result[1]);
    if (watcher < 0) {
        close(result[0]);
        return launch;
    }
    launch.resultFd = result[0];
    launch.watcher = watcher;
    return launch;
}

bool FinishLaunch(EditorLaunch& launch)
{
    if (launch.resultFd < 0)
        return false;
    char byte = 1;
    ssize_t got;
    while ((got = read(launch.resultFd, &byte, 1)) < 0 && errno == EINTR) { }
    close(launch.resultFd);
    launch.resultFd = -1;
    while (waitpid(launch.watcher, nullptr, 0) < 0 && errno == EINTR) { }
    return got == 1 && byte == 0;
}

void AbandonLaunch(EditorLaunch& launch)
{
    if (launch.resultFd >= 0)
        close(launch.resultFd);
    launch.resultFd = -1;
}

} // namespace sumwright
