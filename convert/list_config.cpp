// Printing the configuration through the same three lookups the Conversions sheet uses.
#include "convert/list_config.h"

#include <ostream>

namespace sumwright {

// Writes the configuration as text, each section from ListSections as a bracketed header followed
// by its VisitKeys pairs, with values left unparsed. ListConfig reads the file first and gets here
// only when that read yields a configuration.
void PrintConfig(const ConfigFile& config, std::ostream& out)
{
    for (const std::string& section : config.ListSections()) {
        out << '[' << section << "]\n";
        config.VisitKeys(
            section, [&out](std::string_view key, std::string_view value) { out << key << '=' << value << '\n'; });
    }
}

int ListConfig(const std::filesystem::path& path, std::ostream& out, std::ostream& err)
{
    const ConfigRead read = ReadConfig(path);
    if (!read.config) {
        // An empty path leaves no file to name, so read.problem is printed only for a path that
        // was given.
        if (path.empty())
            err << "sumwright: no configuration file was found\n";
        else
            err << "sumwright: the configuration file " << path.string() << " cannot be read: " << read.problem << '\n';
        return 1;
    }
    PrintConfig(*read.config, out);
    return 0;
}

} // namespace sumwright
