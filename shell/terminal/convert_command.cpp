// "@convert SECTION|FROM|TO": a conversion chosen by names, as the Conversions sheet makes it.
#include "shell/terminal/convert_command.h"

#include "convert/config_file.h"
#include "convert/convert_total.h"
#include "convert/unit_record.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <ostream>
#include <system_error>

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

// The configuration each @convert reads. A regular file is read afresh at every command, so an edit
// made between two commands counts. A pipe (--config <(...)), a socket or a device gives its
// content once: read again, it would be empty, so its first read is kept for the session.
class CommandConfig {
public:
    const ConfigRead& Read(const std::filesystem::path& path)
    {
        if (kept_ && path == path_)
            return read_;
        std::error_code error;
        const std::filesystem::file_type type = std::filesystem::status(path, error).type();
        kept_ = type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::socket
            || type == std::filesystem::file_type::character || type == std::filesystem::file_type::block;
        path_ = path;
        read_ = ReadConfig(path);
        return read_;
    }

private:
    std::filesystem::path path_;
    ConfigRead read_;
    bool kept_ = false;
};

void ReportUnreadable(const std::filesystem::path& path, const std::string& problem, std::ostream& err)
{
    if (path.empty())
        err << "sumwright: no configuration file was found\n";
    else
        err << "sumwright: the configuration file " << path.string() << " cannot be read: " << problem << '\n';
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
    return [&engine, configFile = std::move(configFile), env = std::move(env), reader = CommandConfig {}](
               std::string_view argument, std::ostream& err) mutable {
        const auto names = SplitArgument(argument);
        if (!names) {
            err << "usage: @convert SECTION|FROM|TO\n";
            return false;
        }
        const std::filesystem::path path = ConfigPathToRead(configFile, env);
        const ConfigRead& read = reader.Read(path);
        if (!read.config)
            ReportUnreadable(path, read.problem, err);
        if (!read.config || !Convert(engine, *read.config, *names)) {
            err << "Conversion Failed\n";
            return false;
        }
        return true;
    };
}

} // namespace sumwright
