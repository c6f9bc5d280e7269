// Starting the configuration editor as a process of its own, and learning whether it worked.
#pragma once

#include <string>
#include <sys/types.h>

namespace sumwright {

// A started editor: `resultFd` becomes readable with one byte once the editor could not be
// started (1), or, when its exit status counts, once it has ended (0 for status 0, else 1), or
// else as soon as it has started (0).
struct EditorLaunch {
    int resultFd = -1;
    pid_t watcher = -1;
};

// Runs `program` with `file` as its one argument, without a shell, so no character of either
// can run anything else. A watcher process waits for the editor and reports; the editor and its
// watcher outlive this program, so quitting never ends an edit session. Returns a launch with
// resultFd -1 when no process could be made.
EditorLaunch LaunchEditor(const std::string& program, const std::string& file, bool exitStatusCounts = true);

// Reads the launch's result (blocking until it is there), reaps the watcher and closes the
// descriptor. True when the editor started and, if its exit status counts, exited with status 0.
bool FinishLaunch(EditorLaunch& launch);

// Stops listening for the result, as the program does when it quits before the editor ends;
// the editor goes on.
void AbandonLaunch(EditorLaunch& launch);

} // namespace sumwright
