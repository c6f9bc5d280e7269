// Whether the window can be shown at all, decided before the toolkit starts (it aborts without a display).
#pragma once

#include <string>
#include <vector>

namespace sumwright {

struct DisplaySettings {
    std::string platform; // "-platform NAME" or QT_QPA_PLATFORM: the toolkit's platform plugins, ";"-separated
    std::string x11Display; // "-display NAME" or DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string runtimeDir; // XDG_RUNTIME_DIR, where Wayland sockets live
};

// From the toolkit's own arguments, falling back on the environment.
DisplaySettings ReadDisplaySettings(const std::vector<std::string>& toolkitArgs);

// Empty when a display can be reached (or the platform needs none, such as "offscreen");
// otherwise the message for standard error, which points to the terminal mode.
std::string DisplayProblem(const DisplaySettings& settings);

// An X display name "[host]:number[.screen]" as a socket to try: the local socket path for an
// empty host or "unix", otherwise the host and TCP port. Empty fields when the name is malformed.
struct XDisplayAddress {
    std::string localPath;
    std::string host;
    int port = 0;
};
XDisplayAddress ParseXDisplay(const std::string& name);

} // namespace sumwright
