// "@convert SECTION|FROM|TO": a conversion chosen by names, as the Conversions sheet makes it.
#include "shell/terminal/convert_command.h"

#include "convert/config_file.h"
#include "convert/convert_total.h"
#include "convert/unit_record.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace sumwright {

namespace {

// SECTION, FROM and TO; nullopt unless the argument holds exactly two "|".
std::optional<std::array<std::string_view, 3>> SplitArgument(std::string_view argument)
{
    const std::size_t first = argument.find('|');
    const std::size_t second = argument.find('|', first == std::string_view::npos ? first : first + 1);
    if (second == std::string_view::npos || argument.find('|', second + 1) != std::string_view::npos)
        return std::nullopt;
    return std::array { argument.substr(0, first), argument.substr(first + 1, second - first - 1),
        argument.substr(second + 1) };
}

bool Convert(Engine& engine, const ConfigFile& config, const std::array<std::string_view, 3>& names)
{
    const std::vector<std::string> sections = config.ListSections();
    if (std::ranges::find(sections, names[0]) == sections.end())
        return false;
    // The page holds the records its section lists; the two selections point into them.
    const std::vector<UnitRecord> units = LoadUnits(config, names[0]);
    return ConvertTotal(engine, FindUnit(units, names[1]), FindUnit(units, names[2]), names[0]);
}

} // namespace

BatchCommand MakeConvertCommand(Engine& engine, std::optional<std::string> configFile, ConfigEnvironment env)
{
    return [&engine, configFile = std::move(configFile), env = std::move(env)](
               std::string_view argument, std::ostream& err) {
        const auto names = SplitArgument(argument);
        if (!names) {
            err << "usage: @convert SECTION|FROM|TO\n";
            return false;
        }
        const ConfigFile config = ReadConfigFile(ConfigPathToRead(configFile, env)).value_or(ConfigFile {});
        if (!Convert(engine, config, *names)) {
            err << "Conversion Failed\n";
            return false;
        }
        return true;
    };
}

} // namespace sumwright
