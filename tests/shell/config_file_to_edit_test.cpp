// The file CONFIG opens: the default copied whole only when the user has none, and what stops it.
#include "shell/config_file_to_edit.h"
#include "tests/common/full_filesystem.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sumwright {
namespace {

TEST(ConfigEditing, a_missing_user_file_is_made_from_the_default)
{
    TempDir dir;
    const ConfigEnvironment env { (dir.path() / "new dir" / "sumwright").string(), std::nullopt, std::nullopt };
    // The answer has two parts: the path, and a problem whose text is empty when the file is ready
    // to open.
    const FileToEdit ready = PrepareConfigForEditing(std::nullopt, env);
    const std::filesystem::path& file = ready.file;
    EXPECT_EQ(ready.problem, "");
    EXPECT_EQ(file, dir.path() / "new dir" / "sumwright" / "SUMWRGHT.INI");
    ASSERT_FALSE(DefaultConfigPath().empty());
    EXPECT_EQ(FileContent(file), FileContent(DefaultConfigPath()));
}

TEST(ConfigEditing, an_existing_file_is_left_byte_for_byte)
{
    TempDir dir;
    // Fourteen bytes with CR LF, a zero byte and a bare newline: reading the file as text and
    // writing it back could alter any of these.
    const std::string mine("[Mine]\r\nA=1\0x\n", 14);
    const auto file = dir.Write("SUMWRGHT.INI", mine);
    const ConfigEnvironment env { dir.path().string(), std::nullopt, std::nullopt };
    EXPECT_EQ(PrepareConfigForEditing(std::nullopt, env).file, file);
    EXPECT_EQ(FileContent(file), mine);
}

TEST(ConfigEditing, config_option_names_the_file_as_it_is)
{
    TempDir dir;
    const ConfigEnvironment env { dir.path().string(), std::nullopt, std::nullopt };
    // The path comes back as given although nothing was created there; the option takes precedence
    // over the user's folder in env.
    EXPECT_EQ(PrepareConfigForEditing("/elsewhere/mine.ini", env).file, "/elsewhere/mine.ini");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "SUMWRGHT.INI"));
}

TEST(ConfigEditing, a_folder_that_cannot_be_made_is_a_problem_not_a_path_for_the_editor)
{
    TempDir dir;
    // XDG_CONFIG_HOME naming a file: its sumwright folder can never be made.
    const ConfigEnvironment env { std::nullopt, dir.Write("a file", "").string(), std::nullopt };
    const FileToEdit ready = PrepareConfigForEditing(std::nullopt, env);
    // The path is filled in even when there is a problem, so callers have to look at the problem
    // before they hand the file to an editor.
    EXPECT_EQ(ready.file, dir.path() / "a file" / "sumwright" / "SUMWRGHT.INI");
    // Only the start is compared, since the system's own reason follows the colon.
    EXPECT_TRUE(
        ready.problem.starts_with("The folder " + (dir.path() / "a file" / "sumwright").string() + " cannot be made: "))
        << ready.problem;
    // With none of the three places set there is nowhere to put a file, and that is reported as a
    // problem too.
    EXPECT_FALSE(PrepareConfigForEditing(std::nullopt, { std::nullopt, std::nullopt, std::nullopt }).problem.empty());
}

TEST(ConfigEditing, a_copy_onto_a_full_disk_is_a_problem_and_leaves_no_cut_file)
{
    FullFilesystem full;
    if (!full.unavailable().empty())
        GTEST_SKIP() << full.unavailable();
    // The user's folder is the full disk itself, so the folder is there and the copy is what
    // fails.
    const FileToEdit ready
        = PrepareConfigForEditing(std::nullopt, { full.path().string(), std::nullopt, std::nullopt });
    EXPECT_EQ(ready.file, full.path() / "SUMWRGHT.INI");
    EXPECT_EQ(ready.problem, "The default configuration cannot be copied there: No space left on device.");
    // A partly copied file would do lasting harm: the next call would find it, take it for the
    // user's own and leave it as it is.
    EXPECT_EQ(full.Names(), std::vector<std::string> {});
}

TEST(ConfigEditing, editor_is_the_variable_else_the_desktop_opener_whose_status_alone_counts)
{
    EXPECT_EQ(EditorProgram("/usr/bin/vim"), "/usr/bin/vim");
    EXPECT_EQ(EditorProgram(""), "xdg-open");
    EXPECT_EQ(EditorProgram(nullptr), "xdg-open");
    // The status counts for the fallback opener alone, so null and empty, which both select
    // xdg-open, answer alike, while a program named by the user has its status ignored.
    EXPECT_FALSE(ExitStatusCounts("/usr/bin/vim"));
    EXPECT_TRUE(ExitStatusCounts(nullptr));
    EXPECT_TRUE(ExitStatusCounts(""));
}

} // namespace
} // namespace sumwright
