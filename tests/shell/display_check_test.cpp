// Deciding, before the toolkit starts, whether a display can be reached.
#include "shell/display_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace sumwright {
namespace {

TEST(ParseXDisplay, local_and_remote_names)
{
    // Without a host, or with "unix", display N is the socket X<N>; with a host it is TCP port
    // 6000 + N, so "localhost:10.0" gives 6010. The screen after the dot is dropped, and so are
    // the brackets of an IPv6 address. A name that can't be used leaves all the fields empty:
    // 99999 would need port 105999, above the highest, 65535.
    const struct {
        const char* name;
        const char* localPath;
        const char* host;
        int port;
    } cases[] = {
        { ":0", "/tmp/.X11-unix/X0", "", 0 },
        { ":12.1", "/tmp/.X11-unix/X12", "", 0 },
        { "unix:3", "/tmp/.X11-unix/X3", "", 0 },
        { "localhost:10.0", "", "localhost", 6010 },
        { "[::1]:2", "", "::1", 6002 },
        { "nocolon", "", "", 0 },
        { ":", "", "", 0 },
        { ":x", "", "", 0 },
        { "host:99999", "", "", 0 },
    };
    for (const auto& c : cases) {
        const XDisplayAddress a = ParseXDisplay(c.name);
        EXPECT_EQ(a.localPath, c.localPath) << c.name;
        EXPECT_EQ(a.host, c.host) << c.name;
        EXPECT_EQ(a.port, c.port) << c.name;
    }
}

TEST(DisplayProblem, nothing_set_points_to_the_terminal_mode)
{
    // With no setting at all, the message has to name both ways out: setting DISPLAY or running
    // with --batch.
    const std::string problem = DisplayProblem({});
    EXPECT_NE(problem.find("DISPLAY"), std::string::npos);
    EXPECT_NE(problem.find("--batch"), std::string::npos);
}

TEST(DisplayProblem, a_display_nobody_serves_is_a_problem)
{
    DisplaySettings settings;
    // A local name, so it stands for the socket /tmp/.X11-unix/X59999 and needs no TCP port, which
    // would be out of range. The name is well formed, so the complaint is about the server that
    // doesn't answer.
    settings.x11Display = ":59999";
    EXPECT_NE(DisplayProblem(settings).find("\":59999\""), std::string::npos);
    EXPECT_NE(DisplayProblem(settings).find("no X server answers"), std::string::npos);
    settings.platform = "xcb";
    EXPECT_NE(DisplayProblem(settings).find("--batch"), std::string::npos);
    // This name fails in the parsing, before a connection could be tried, and gets a message of
    // its own.
    settings.x11Display = "no-colon";
    EXPECT_NE(DisplayProblem(settings).find("not an X display name"), std::string::npos);
}

// A platform named without the variable that names its display says which variable is missing,
// never that it cannot open a display called "".
TEST(DisplayProblem, a_named_platform_without_its_display_says_what_is_missing)
{
    // In "wayland;xcb" neither display is set, and the message speaks of the first platform in the
    // list.
    const struct {
        const char* platform;
        const char* missing;
    } cases[] = { { "xcb", "DISPLAY is not set" }, { "wayland", "WAYLAND_DISPLAY is not set" },
        { "wayland;xcb", "WAYLAND_DISPLAY is not set" } };
    for (const auto& c : cases) {
        DisplaySettings settings;
        settings.platform = c.platform;
        const std::string problem = DisplayProblem(settings);
        EXPECT_NE(problem.find(c.missing), std::string::npos) << problem;
        EXPECT_EQ(problem.find("\"\""), std::string::npos) << problem;
        EXPECT_NE(problem.find("--batch"), std::string::npos) << problem;
    }
}

TEST(DisplayProblem, platforms_without_a_display_server_need_none)
{
    // What follows the colon in "vnc:size=800x600" is options and not part of the platform's name.
    // For "wayland;offscreen" one usable entry is enough: Wayland can't be reached, but offscreen
    // needs no server.
    for (const char* platform : { "offscreen", "minimal", "vnc:size=800x600", "wayland;offscreen" }) {
        DisplaySettings settings;
        settings.platform = platform;
        EXPECT_EQ(DisplayProblem(settings), "") << platform;
    }
}

// A listening socket in a private runtime directory stands in for a Wayland compositor.
TEST(DisplayProblem, a_listening_wayland_socket_is_a_display)
{
    // mkdtemp writes the final name over the X characters, so the pattern must be an array that
    // can be changed and not a pointer to a literal.
    char pattern[] = "/tmp/sumwright-display-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir(pattern);
    const std::string path = (dir / "wayland-test").string();
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // string::copy adds no terminating zero. The address was zeroed above and the copy stops one
    // byte short of the array's end, so the path is terminated whatever its length.
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(fd, 16), 0); // room for every connect below: none is accepted

    DisplaySettings settings;
    // A bare name is looked up in runtimeDir, which makes it the path the socket was bound to.
    settings.waylandDisplay = "wayland-test";
    settings.runtimeDir = dir.string();
    EXPECT_EQ(DisplayProblem(settings), "");
    settings.platform = "wayland";
    EXPECT_EQ(DisplayProblem(settings), "");
    settings.waylandDisplay = path; // an absolute socket path
    EXPECT_EQ(DisplayProblem(settings), "");
    // The same folder without such a socket: a runtime directory that exists is not enough.
    settings.waylandDisplay = "wayland-gone";
    EXPECT_NE(DisplayProblem(settings), "");

    close(fd);
    std::filesystem::remove_all(dir);
}

TEST(ReadDisplaySettings, toolkit_arguments_come_before_the_environment)
{
    // The environment belongs to the whole process, so both variables are removed again at the end
    // to keep them from later tests.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("DISPLAY", ":7", 1);
    const DisplaySettings fromEnvironment = ReadDisplaySettings({});
    EXPECT_EQ(fromEnvironment.platform, "xcb");
    EXPECT_EQ(fromEnvironment.x11Display, ":7");
    // Each option's value is the argument after it. Both variables are still set here, so this
    // shows which source wins.
    const DisplaySettings fromArguments = ReadDisplaySettings({ "-platform", "offscreen", "-display", ":8" });
    EXPECT_EQ(fromArguments.platform, "offscreen");
    EXPECT_EQ(fromArguments.x11Display, ":8");
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
}

} // namespace
} // namespace sumwright
