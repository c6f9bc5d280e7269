// The command line: --config, --batch, --csv, --list-config, --help, --version.
#include "shell/options.h"

#include "io/escaped_text.h"

#include <ostream>

namespace sumwright {

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err)
{
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--config") {
            if (i + 1 == args.size()) {
                err << "sumwright: --config needs a file\n";
                return std::nullopt;
            }
            options.configFile = args[++i];
        } else if (arg.rfind("--config=", 0) == 0) {
            options.configFile = arg.substr(9);
        } else if (arg == "--batch") {
            options.batch = true;
        } else if (arg == "--csv") {
            options.batch = true;
            options.csv = true;
        } else if (arg == "--list-config") {
            options.listConfig = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg.rfind("--", 0) == 0) {
            err << "sumwright: unknown option " << EscapedText(arg) << " (see --help)\n";
            return std::nullopt;
        } else {
            options.passThrough.push_back(arg);
        }
    }
    return options;
}

void PrintUsage(std::ostream& out)
{
    out << "Usage: sumwright [--config FILE] [--batch | --csv | --list-config | --help | --version]\n"
           "\n"
           "A tape calculator: every entry, total and conversion is kept on the paper tape.\n"
           "\n"
           "  --config FILE  read the unit conversions from FILE instead of SUMWRGHT.INI\n"
           "                 in the configuration directory\n"
           "  --batch        terminal mode: read keys from standard input, one line at a time,\n"
           "                 then print the tape, the display and the number of beeps\n"
           "  --csv          terminal mode that prints only the tape's committed lines, as CSV:\n"
           "                 a row \"text,operator\", then one row per line (the number or a\n"
           "                 header's text; + - * / % = c or nothing), CRLF line ends\n"
           "  --list-config  print the conversion configuration as it is read, then exit\n"
           "  --help         show this text\n"
           "  --version      print the version\n"
           "\n"
           "Terminal mode: every byte of a line is a key (digits, . + - * / % =, c clears,\n"
           "backspace is CE, a carriage return is =). Lines starting with @ are commands:\n"
           "  @convert SECTION|FROM|TO   convert the total between two units\n"
           "  @print FILE                print the tape into the PDF file FILE\n"
           "\n"
           "The configuration directory is $SUMWRIGHT_CONFIG_DIR, else\n"
           "$XDG_CONFIG_HOME/sumwright, else ~/.config/sumwright.\n";
}

} // namespace sumwright
