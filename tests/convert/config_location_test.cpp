// Which SUMWRGHT.INI a conversion reads: the configuration directory, the default, --config.
#include "convert/config_location.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace sumwright {
namespace {

// The environment's fields are filled in the order own variable, XDG_CONFIG_HOME, home, and
// nullopt stands for one that is not set.
struct DirectoryCase {
    const char* name;
    ConfigEnvironment env;
    std::filesystem::path directory;
};

// The first usable entry wins. The program's own variable is taken as it is, the XDG directory
// gets sumwright added, and the home directory gets .config/sumwright. A relative XDG path is
// skipped, so that case continues to the home directory.
TEST(ConfigLocation, directory_follows_the_environment_in_order)
{
    const DirectoryCase cases[] = {
        { "own_variable_first", { "/own", "/xdg", "/home/u" }, "/own" },
        { "then_xdg_config_home", { std::nullopt, "/xdg", "/home/u" }, "/xdg/sumwright" },
        { "then_home", { std::nullopt, std::nullopt, "/home/u" }, "/home/u/.config/sumwright" },
        { "relative_xdg_config_home_is_ignored", { std::nullopt, "rel/xdg", "/home/u" }, "/home/u/.config/sumwright" },
        { "nowhere_without_a_home", { std::nullopt, std::nullopt, std::nullopt }, "" },
    };
    for (const DirectoryCase& c : cases)
        EXPECT_EQ(ConfigDirectory(c.env), c.directory) << c.name;
    // These two checks pick cases by position, so the first and the last entry of the table must
    // keep their places.
    EXPECT_EQ(UserConfigPath(cases[0].env), "/own/SUMWRGHT.INI");
    // With no directory the path must stay empty. A bare file name would be looked up in whatever
    // directory the program was started from.
    EXPECT_TRUE(UserConfigPath(cases[4].env).empty());
}

// The same environment is asked before and after the user file is written, so the order of these
// steps is the test.
TEST(ConfigLocation, the_user_file_wins_over_the_default_and_config_over_both)
{
    TempDir dir;
    const ConfigEnvironment env { dir.path().string(), std::nullopt, std::nullopt };
    const std::filesystem::path user = dir.path() / "SUMWRGHT.INI";

    // The test's own build folder ships a default beside the test program, as the build tree does.
    ASSERT_FALSE(DefaultConfigPath().empty());
    EXPECT_EQ(ConfigPathToRead(std::nullopt, env), DefaultConfigPath());

    dir.Write("SUMWRGHT.INI", "[Mine]\n");
    EXPECT_EQ(ConfigPathToRead(std::nullopt, env), user);

    // --config has no fallback, even to a file that is there.
    EXPECT_EQ(ConfigPathToRead("/no/such/file.ini", env), "/no/such/file.ini");
}

// What decides is whether something stands at the user path, not whether it can be read. Otherwise
// a broken user file would silently give way to the default's factors.
TEST(ConfigLocation, a_user_file_that_cannot_be_read_is_not_replaced_by_the_default)
{
    TempDir dir;
    const ConfigEnvironment env { dir.path().string(), std::nullopt, std::nullopt };
    const std::filesystem::path user = dir.path() / "SUMWRGHT.INI";

    std::filesystem::create_directory(user);
    EXPECT_EQ(ConfigPathToRead(std::nullopt, env), user);
    std::filesystem::remove(user);

    // A check that follows links would call this path missing, yet the link is there and must be
    // chosen.
    std::filesystem::create_symlink(dir.path() / "gone.ini", user);
    EXPECT_EQ(ConfigPathToRead(std::nullopt, env), user);
    std::filesystem::remove(user);

    // A configuration directory that is a file holds no user file: the default is read.
    const ConfigEnvironment inFile { dir.Write("plain", "").string(), std::nullopt, std::nullopt };
    EXPECT_EQ(ConfigPathToRead(std::nullopt, inFile), DefaultConfigPath());
}

TEST(ConfigLocation, a_folder_that_cannot_be_searched_is_reported_not_passed_over)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root searches every folder, whatever its permissions";
    TempDir dir;
    const std::filesystem::path locked = dir.path() / "locked";
    std::filesystem::create_directory(locked);
    const ConfigEnvironment env { locked.string(), std::nullopt, std::nullopt };
    // Without search permission nobody can tell whether the file exists, which is a different
    // answer from its absence, so the path is still returned and reading it can report the
    // problem.
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    EXPECT_EQ(ConfigPathToRead(std::nullopt, env), locked / "SUMWRGHT.INI");
    // The permissions come back so that TempDir can enter and remove the folder. The check above
    // is an EXPECT, so this line runs even when it fails.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

// The changes to the process environment last beyond this test. The other tests here build their
// ConfigEnvironment by hand and so do not depend on it.
TEST(ConfigLocation, environment_is_read_from_the_process)
{
    setenv("SUMWRIGHT_CONFIG_DIR", "", 1);
    setenv("XDG_CONFIG_HOME", "/x", 1);
    const ConfigEnvironment env = ConfigEnvironment::FromProcess();
    EXPECT_FALSE(env.configDir); // empty counts as unset
    EXPECT_EQ(env.xdgConfigHome, "/x");
    EXPECT_TRUE(env.home);
    unsetenv("HOME");
    EXPECT_TRUE(ConfigEnvironment::FromProcess().home); // the account's home directory
}

} // namespace
} // namespace sumwright
