// The terminal mode's "@convert SECTION|FROM|TO" over a configuration file on disk.
#include "core/memory_calculator.h"
#include "shell/terminal/convert_command.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>

namespace sumwright {
namespace {

// Runs batch input containing @convert against a real configuration file and checks the report,
// the error text and the display. A test first calls UseConfig, which puts the command into the
// session's table, and then Run, which feeds a string to that same session. The calculator lives
// as long as the fixture, so a second Run starts from the total the first one left, and several
// tests rely on that to tell a fresh read from a remembered one.
constexpr std::string_view kTemperature = "[Temperature]\nCelsius=1\nFahrenheit=0.5555556\nKelvin=1\n";

struct ConvertCommandTest : ::testing::Test {
    TempDir dir;
    MemoryCalculator calculator;
    BatchSession session { calculator.engine, calculator.list, calculator.display, calculator.beep, {} };
    std::ostringstream out, err;

    // A session whose @convert reads `file` through --config, or the configuration directory.
    void UseConfig(std::optional<std::string> configFile)
    {
        // Assigning over an existing entry lets a test call UseConfig repeatedly on one session; a
        // plain insert would keep the first file.
        session.commands.insert_or_assign(
            "convert", MakeConvertCommand(calculator.engine, std::move(configFile), { dir.path().string(), {}, {} }));
    }

    int Run(const std::string& input)
    {
        // Only the input is new at each call: out and err keep growing until a test empties them.
        std::istringstream in(input);
        return RunBatch(session, in, out, err);
    }
};

TEST_F(ConvertCommandTest, converts_the_total_as_the_sheet_does)
{
    UseConfig(dir.Write("t.ini", kTemperature).string());
    // Scaling alone would give 212 * 0.5555556 = 117.78. The expected 100 comes from (212 - 32) *
    // 0.5555556, so the 32 degree offset is applied although the file does not hold it.
    EXPECT_EQ(Run("212=\n@convert Temperature|Fahrenheit|Celsius\n"), 0);
    EXPECT_EQ(out.str(),
        "             212  \n             212 =\nFahrenheit -> Celsius\n             100 c\n \n"
        "display: 100\nbeeps: 0\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(ConvertCommandTest, names_must_match_exactly_and_failures_change_nothing)
{
    UseConfig(dir.Write("t.ini", kTemperature).string());
    // In order: wrong case in the section, wrong case in a unit, an unknown unit, one field too
    // few, one too many, and no argument.
    const char* failing[] = {
        "@convert temperature|Fahrenheit|Celsius\n",
        "@convert Temperature|fahrenheit|Celsius\n",
        "@convert Temperature|Fahrenheit|Rankine\n",
        "@convert Temperature|Fahrenheit\n",
        "@convert Temperature|Fahrenheit|Celsius|Kelvin\n",
        "@convert\n",
    };
    for (const char* line : failing) {
        out.str("");
        err.str("");
        // Empties the tape, or the lines of the previous round would appear in this round's
        // report.
        calculator.engine.ClearAll();
        EXPECT_EQ(Run(std::string("212=\n") + line), 1) << line;
        EXPECT_EQ(out.str(), "             212  \n             212 =\n \ndisplay: 212\nbeeps: 0\n") << line;
        EXPECT_FALSE(err.str().empty()) << line;
    }
    // err is emptied in each round, so it holds only the message for the last entry, the bare
    // command.
    EXPECT_EQ(err.str(), "usage: @convert SECTION|FROM|TO\n");
    err.str("");
    EXPECT_EQ(Run("@convert Temperature|Fahrenheit|Rankine\n"), 1);
    EXPECT_EQ(err.str(), "Conversion Failed\n");
}

TEST_F(ConvertCommandTest, a_config_file_that_cannot_be_read_says_why_at_each_command_with_no_fallback)
{
    // This valid file sits in the configuration directory as bait: falling back to it would turn
    // 212 into 100.
    dir.Write("SUMWRGHT.INI", kTemperature);
    std::filesystem::create_directory(dir.path() / "folder.ini");
    const struct {
        std::string name;
        std::string reason;
    } cases[] = {
        { "missing.ini", "it does not exist" },
        { "folder.ini", "it is a directory" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        err.str("");
        UseConfig((dir.path() / c.name).string());
        EXPECT_EQ(Run("212=\n@convert Temperature|Fahrenheit|Celsius\n@convert Temperature|Fahrenheit|Celsius\n"), 1);
        const std::string report = "sumwright: the configuration file " + (dir.path() / c.name).string()
            + " cannot be read: " + c.reason + "\nConversion Failed\n";
        // Two commands, two full reports: the first failure does not silence the second.
        EXPECT_EQ(err.str(), report + report);
        EXPECT_EQ(calculator.display.Text(), "212");
    }
}

TEST_F(ConvertCommandTest, a_config_file_named_by_the_option_is_read_afresh_each_time)
{
    const std::string file = dir.Write("l.ini", "[Length]\nFoot=12\nInch=1\n").string();
    UseConfig(file);
    EXPECT_EQ(Run("1=\n@convert Length|Foot|Inch\n"), 0);
    dir.Write("l.ini", "[Length]\nFoot=3\nInch=1\n");
    EXPECT_EQ(Run("@convert Length|Foot|Inch\n"), 0);
    // 1 * 12 = 12, then 12 * 3 = 36 with the rewritten file; remembered contents would give 144.
    EXPECT_EQ(calculator.display.Text(), "36");
}

TEST_F(ConvertCommandTest, a_pipe_read_once_serves_every_command)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string_view length = "[Length]\nFoot=12\nInch=1\n";
    // Written before anyone reads, which works because these few bytes fit in the pipe's buffer.
    // The write end is then closed so that the reader meets the end of the data.
    ASSERT_EQ(::write(fds[1], length.data(), length.size()), static_cast<ssize_t>(length.size()));
    ::close(fds[1]);
    UseConfig("/dev/fd/" + std::to_string(fds[0]));
    EXPECT_EQ(Run("1=\n@convert Length|Foot|Inch\n@convert Length|Foot|Inch\n"), 0) << err.str();
    ::close(fds[0]);
    // The second command finds the pipe drained, so 12 * 12 = 144 needs the contents kept from the
    // first.
    EXPECT_EQ(calculator.display.Text(), "144");
}

TEST_F(ConvertCommandTest, reads_the_configuration_directory_afresh_each_time)
{
    UseConfig(std::nullopt);
    dir.Write("SUMWRGHT.INI", "[Length]\nFoot=12\nInch=1\n");
    EXPECT_EQ(Run("1=\n@convert Length|Foot|Inch\n"), 0);
    dir.Write("SUMWRGHT.INI", "[Length]\nFoot=3\nInch=1\n");
    EXPECT_EQ(Run("@convert Length|Foot|Inch\n"), 0);
    EXPECT_EQ(calculator.display.Text(), "36");
}

TEST_F(ConvertCommandTest, a_repeated_section_converts_with_its_first_units)
{
    // The section names differ only in case. The request spells the second one, yet Foot is 12 as
    // in the first, and Yard, listed only in the second, is not found.
    UseConfig(dir.Write("r.ini", "[Length]\nFoot=12\nInch=1\n[length]\nFoot=3\nYard=36\n").string());
    EXPECT_EQ(Run("1=\n@convert length|Foot|Inch\n"), 0);
    EXPECT_EQ(calculator.display.Text(), "12");
    EXPECT_EQ(Run("@convert length|Yard|Inch\n"), 1);
}

} // namespace
} // namespace sumwright
