// Reaching the X server as the toolkit will, with libxcb, and the Wayland compositor with a plain
// socket connect, before the toolkit would abort.
#include "shell/display_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <cerrno>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace sumwright {

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string ArgumentAfter(const std::vector<std::string>& args, const std::string& option)
{
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == option || args[i] == "-" + option)
            return args[i + 1];
    return {};
}

std::vector<std::string> PlatformNames(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        const std::string entry = list.substr(start, end - start);
        const std::string name = entry.substr(0, entry.find(':')); // "name:options"
        if (!name.empty())
            names.push_back(name);
        start = end + 1;
    }
    return names;
}

// abstract: Linux's abstract namespace, where X servers also listen.
bool ConnectLocal(const std::string& path, bool abstract)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.empty() || path.size() + offset >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // Non-blocking: a server whose queue is full is busy, not absent, and must not stall start-up.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 || errno == EAGAIN;
    close(fd);
    return connected;
}

bool ConnectTcp(const std::string& host, int port)
{
    addrinfo hints {};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    bool connected = false;
    for (const addrinfo* a = found; a != nullptr && !connected; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        connected = connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        close(fd);
    }
    freeaddrinfo(found);
    return connected;
}

// Whether anything listens where the display's name points, server or not.
bool XSocketAnswers(const std::string& name)
{
    if (name.front() == '/')
        return ConnectLocal(name, false); // a launchd-style socket path
    const XDisplayAddress address = ParseXDisplay(name);
    if (!address.localPath.empty())
        return ConnectLocal(address.localPath, true) || ConnectLocal(address.localPath, false);
    return !address.host.empty() && ConnectTcp(address.host, address.port);
}

// Why the toolkit could not use the X display `name`, or the empty text when it can: the same
// connection the toolkit makes, authorization included, since a server that refuses a client
// makes the toolkit abort just as a missing one does.
std::string XDisplayFailure(const std::string& name)
{
    if (name.empty())
        return "no display to show the window on (DISPLAY is not set).";
    xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    const std::string display = "cannot open the display \"" + name + "\"";
    switch (error) {
    case 0: return {};
    case XCB_CONN_CLOSED_PARSE_ERR: return display + ": that is not an X display name.";
    case XCB_CONN_CLOSED_INVALID_SCREEN: return display + ": its X server has no such screen.";
    case XCB_CONN_ERROR:
        if (XSocketAnswers(name))
            return display
                + ": its X server refused the connection (is this session allowed to use it? "
                  "See XAUTHORITY and xhost).";
        return display + ": no X server answers there.";
    default: return display + ".";
    }
}

bool WaylandReachable(const DisplaySettings& settings)
{
    const std::string& name = settings.waylandDisplay;
    if (name.empty())
        return false;
    if (name.front() == '/')
        return ConnectLocal(name, false);
    return !settings.runtimeDir.empty() && ConnectLocal(settings.runtimeDir + "/" + name, false);
}

std::string WaylandFailure(const DisplaySettings& settings)
{
    if (settings.waylandDisplay.empty())
        return "no display to show the window on (WAYLAND_DISPLAY is not set).";
    if (WaylandReachable(settings))
        return {};
    return "cannot open the Wayland display \"" + settings.waylandDisplay + "\": no compositor answers there.";
}

// Why the platform plugin `platform` could not start, or the empty text when it can.
std::string PlatformFailure(const std::string& platform, const DisplaySettings& settings)
{
    if (platform == "xcb")
        return XDisplayFailure(settings.x11Display);
    if (platform.rfind("wayland", 0) == 0)
        return WaylandFailure(settings);
    return {}; // offscreen, minimal, vnc, eglfs, ...: no display server to reach
}

// Without a platform named, the toolkit takes Wayland when a compositor is there, else X.
std::string DefaultPlatformFailure(const DisplaySettings& settings)
{
    if (settings.x11Display.empty() && settings.waylandDisplay.empty())
        return "no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).";
    if (WaylandReachable(settings))
        return {};
    if (settings.x11Display.empty())
        return WaylandFailure(settings);
    return XDisplayFailure(settings.x11Display);
}

} // namespace

DisplaySettings ReadDisplaySettings(const std::vector<std::string>& toolkitArgs)
{
    DisplaySettings settings;
    settings.platform = ArgumentAfter(toolkitArgs, "-platform");
    if (settings.platform.empty())
        settings.platform = Environment("QT_QPA_PLATFORM");
    settings.x11Display = ArgumentAfter(toolkitArgs, "-display");
    if (settings.x11Display.empty())
        settings.x11Display = Environment("DISPLAY");
    settings.waylandDisplay = Environment("WAYLAND_DISPLAY");
    settings.runtimeDir = Environment("XDG_RUNTIME_DIR");
    return settings;
}

XDisplayAddress ParseXDisplay(const std::string& name)
{
    XDisplayAddress address;
    const std::size_t colon = name.rfind(':');
    if (colon == std::string::npos)
        return address;
    const std::string host = name.substr(0, colon);
    const std::string rest = name.substr(colon + 1);
    const std::string number = rest.substr(0, rest.find('.'));
    if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string::npos)
        return address;
    const int display = std::stoi(number);
    if (host.empty() || host == "unix")
        address.localPath = "/tmp/.X11-unix/X" + number;
    else if (display <= 65535 - 6000) {
        address.host = host.front() == '[' && host.back() == ']' ? host.substr(1, host.size() - 2) : host;
        address.port = 6000 + display;
    }
    return address;
}

std::string DisplayProblem(const DisplaySettings& settings)
{
    const std::vector<std::string> platforms = PlatformNames(settings.platform);
    std::string failure;
    if (platforms.empty())
        failure = DefaultPlatformFailure(settings);
    // The toolkit tries the platforms in turn; the first one's reason is the one to give.
    for (const std::string& platform : platforms) {
        std::string reason = PlatformFailure(platform, settings);
        if (reason.empty())
            return {};
        if (failure.empty())
            failure = std::move(reason);
    }
    if (failure.empty())
        return {};
    return "sumwright: " + failure + "\nRun \"sumwright --batch\" to use the calculator in the terminal.\n";
}

} // namespace sumwright
