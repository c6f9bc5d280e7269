// The terminal mode's "@convert SECTION|FROM|TO" over a configuration file on disk.
#include "core/memory_calculator.h"
#include "shell/terminal/convert_command.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sumwright {
namespace {

constexpr std::string_view kTemperature = "[Temperature]\nCelsius=1\nFahrenheit=0.5555556\nKelvin=1\n";

struct ConvertCommandTest : ::testing::Test {
    TempDir dir;
    MemoryCalculator calculator;
    BatchSession session { calculator.engine, calculator.list, calculator.display, calculator.beep, {} };
    std::ostringstream out, err;

    // A session whose @convert reads `file` through --config, or the configuration directory.
    void UseConfig(std::optional<std::string> configFile)
    {
        session.commands.emplace(
            "convert", MakeConvertCommand(calculator.engine, std::move(configFile), { dir.path().string(), {}, {} }));
    }

    int Run(const std::string& input)
    {
        std::istringstream in(input);
        return RunBatch(session, in, out, err);
    }
};

TEST_F(ConvertCommandTest, converts_the_total_as_the_sheet_does)
{
    UseConfig(dir.Write("t.ini", kTemperature).string());
    EXPECT_EQ(Run("212=\n@convert Temperature|Fahrenheit|Celsius\n"), 0);
    EXPECT_EQ(out.str(),
        "             212  \n             212 =\nFahrenheit -> Celsius\n             100 c\n \n"
        "display: 100\nbeeps: 0\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(ConvertCommandTest, names_must_match_exactly_and_failures_change_nothing)
{
    UseConfig(dir.Write("t.ini", kTemperature).string());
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
        calculator.engine.ClearAll();
        EXPECT_EQ(Run(std::string("212=\n") + line), 1) << line;
        EXPECT_EQ(out.str(), "             212  \n             212 =\n \ndisplay: 212\nbeeps: 0\n") << line;
        EXPECT_FALSE(err.str().empty()) << line;
    }
    EXPECT_EQ(err.str(), "usage: @convert SECTION|FROM|TO\n");
    err.str("");
    EXPECT_EQ(Run("@convert Temperature|Fahrenheit|Rankine\n"), 1);
    EXPECT_EQ(err.str(), "Conversion Failed\n");
}

TEST_F(ConvertCommandTest, a_missing_config_file_has_no_fallback)
{
    dir.Write("SUMWRGHT.INI", kTemperature);
    UseConfig((dir.path() / "missing.ini").string());
    EXPECT_EQ(Run("212=\n@convert Temperature|Fahrenheit|Celsius\n"), 1);
    EXPECT_EQ(err.str(), "Conversion Failed\n");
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
    UseConfig(dir.Write("r.ini", "[Length]\nFoot=12\nInch=1\n[length]\nFoot=3\nYard=36\n").string());
    EXPECT_EQ(Run("1=\n@convert length|Foot|Inch\n"), 0);
    EXPECT_EQ(calculator.display.Text(), "12");
    EXPECT_EQ(Run("@convert length|Yard|Inch\n"), 1);
}

} // namespace
} // namespace sumwright
