// Starting the editor: one argument, no shell, and its failure to start or non-zero exit seen.
#include "shell/editor_launch.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace sumwright {
namespace {

namespace fs = std::filesystem;

struct EditorLaunchTest : ::testing::Test {
    TempDir temp;
    // Members are initialised in the order they are declared: temp has to come before dir, which
    // refers to its path, and dir before the two paths built from it.
    const fs::path& dir = temp.path();
    fs::path recorder = dir / "record-args";
    fs::path record = dir / "args.txt";

    void SetUp() override
    {
        std::ofstream script(recorder);
        // The script writes each argument in brackets on its own line, so a path split in two
        // would show as two lines.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" << record.string() << "'\n";
        // Closed before it is run, both to get the text onto the disk and because Linux refuses to
        // execute a file that is still open for writing.
        script.close();
        fs::permissions(recorder, fs::perms::owner_all);
    }

    std::string Recorded() const { return FileContent(record); }
};

TEST_F(EditorLaunchTest, the_path_is_passed_as_one_argument_whatever_it_holds)
{
    // A shell would split this at the spaces and the semicolon and expand $HOME and the
    // backquotes. The file need not exist, as the recorder just prints its name.
    const std::string path = (dir / "a dir; 'quoted' \"x\" $HOME `id`" / "SUMWRGHT.INI").string();
    EditorLaunch launch = LaunchEditor(recorder.string(), path);
    EXPECT_TRUE(FinishLaunch(launch));
    EXPECT_EQ(Recorded(), "[" + path + "]\n");
}

TEST_F(EditorLaunchTest, a_missing_program_or_a_failing_one_is_a_failed_start)
{
    EditorLaunch missing = LaunchEditor((dir / "no-such-editor").string(), "x");
    EXPECT_FALSE(FinishLaunch(missing));
    // "false" starts well and exits with 1, so this failure comes from the exit status, unlike the
    // one above.
    EditorLaunch failing = LaunchEditor("false", "x");
    EXPECT_FALSE(FinishLaunch(failing));
    EditorLaunch fine = LaunchEditor("true", "x");
    EXPECT_TRUE(FinishLaunch(fine));
}

TEST_F(EditorLaunchTest, without_the_exit_status_only_a_failed_start_fails_and_nothing_waits_for_the_editor)
{
    // The last argument, false, leaves the exit status out of account: the missing program still
    // fails, but "false" now passes.
    EditorLaunch missing = LaunchEditor((dir / "no-such-editor").string(), "x", false);
    EXPECT_FALSE(FinishLaunch(missing));
    EditorLaunch failing = LaunchEditor("false", "x", false);
    EXPECT_TRUE(FinishLaunch(failing));
    // An editor still open: the result is there at once.
    EditorLaunch open = LaunchEditor("sleep", "5", false);
    EXPECT_TRUE(FinishLaunch(open));
}

} // namespace
} // namespace sumwright
