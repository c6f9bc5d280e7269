// What CONFIG opens, and the default copied only when the user has no file.
#include "shell/config_editing.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sumwright {
namespace {

TEST(ConfigEditing, a_missing_user_file_is_made_from_the_default)
{
    TempDir dir;
    // Neither "new dir" nor the folder inside it exists, so both have to be made before the copy.
    // The space shows that the path is taken whole.
    const ConfigEnvironment env { (dir.path() / "new dir" / "sumwright").string(), std::nullopt, std::nullopt };
    const std::filesystem::path file = PrepareConfigForEditing(std::nullopt, env);
    EXPECT_EQ(file, dir.path() / "new dir" / "sumwright" / "SUMWRGHT.INI");
    // Checked first because the comparison below means nothing without a default file to read.
    ASSERT_FALSE(DefaultConfigPath().empty());
    EXPECT_EQ(FileContent(file), FileContent(DefaultConfigPath()));
}

TEST(ConfigEditing, an_existing_file_is_left_byte_for_byte)
{
    TempDir dir;
    // The length is given because the text holds a zero byte, where a plain literal would end: 8
    // bytes up to the line end, 3 for "A=1", then the zero, "x" and the newline make 14.
    const std::string mine("[Mine]\r\nA=1\0x\n", 14);
    const auto file = dir.Write("SUMWRGHT.INI", mine);
    const ConfigEnvironment env { dir.path().string(), std::nullopt, std::nullopt };
    EXPECT_EQ(PrepareConfigForEditing(std::nullopt, env), file);
    EXPECT_EQ(FileContent(file), mine);
}

TEST(ConfigEditing, config_option_names_the_file_as_it_is)
{
    TempDir dir;
    const ConfigEnvironment env { dir.path().string(), std::nullopt, std::nullopt };
    EXPECT_EQ(PrepareConfigForEditing("/elsewhere/mine.ini", env), "/elsewhere/mine.ini");
    // With a file named by the option, no default is copied into the user's folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "SUMWRGHT.INI"));
}

TEST(ConfigEditing, editor_is_the_variable_else_the_desktop_opener)
{
    EXPECT_EQ(EditorProgram("/usr/bin/vim"), "/usr/bin/vim");
    // An empty variable counts as one that is not set.
    EXPECT_EQ(EditorProgram(""), "xdg-open");
    EXPECT_EQ(EditorProgram(nullptr), "xdg-open");
}

} // namespace
} // namespace sumwright
