// The command line: --config, --batch, --csv, --list-config, the history's options, --help, --version.
#include "shell/options.h"

#include "io/escaped_text.h"

#include <charconv>
#include <ostream>

namespace sumwright {

namespace {

// A tape's number: decimal digits only, at least 1.
std::optional<std::int64_t> TapeNumber(std::string_view text)
{
    // from_chars skips no blanks and takes no plus sign. It stops at the first character that is
    // no digit, so "12x" parses as 12 but leaves `end` short of the text's end and is refused. A
    // number too large for 64 bits comes back as an error, and 0 fails the last test.
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || text.front() == '-' || id < 1)
        return std::nullopt;
    return id;
}

// "--NAME=ID" into `id`; false, after saying why, when ID is not a tape number.
bool ReadTapeNumber(std::string_view arg, std::size_t prefix, std::optional<std::int64_t>& id, std::ostream& err)
{
    // `prefix` is the length of the option with its equals sign. For "--reopen=7" it is 9: the
    // number starts at offset 9, and the message takes the first 8 characters, "--reopen". A
    // refused number leaves `id` empty.
    id = TapeNumber(arg.substr(prefix));
    if (!id)
        err << "sumwright: " << arg.substr(0, prefix - 1) << " needs a tape number, as --tapes lists them\n";
    return id.has_value();
}

} // namespace

// Reads the arguments from left to right and stops at the first malformed one. A repeated option
// overwrites its earlier value, so the last --config wins. Combinations are not checked here: the
// flags are simply collected, and the code that runs a mode decides which of them takes
// precedence.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err)
{
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--config") {
            // Without this test, a --config at the end of the line would read past the last
            // argument.
            if (i + 1 == args.size()) {
                err << "sumwright: --config needs a file\n";
                return std::nullopt;
            }
            // The increment takes the next argument as the file name whatever it looks like, so
            // "--config --batch" names a file "--batch" and does not turn on the terminal mode.
            options.configFile = args[++i];
        } else if (arg.rfind("--config=", 0) == 0) {
            // 9 is the length of "--config=". Nothing after the equals sign still sets the option,
            // to an empty string, which differs from not giving it.
            options.configFile = arg.substr(9);
        } else if (arg == "--batch") {
            options.batch = true;
        } else if (arg == "--csv") {
            // Setting batch as well makes --csv enough to choose the terminal mode; csv itself
            // only changes the report at the end.
            options.batch = true;
            options.csv = true;
        } else if (arg == "--list-config") {
            options.listConfig = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--history") {
            options.history = true;
        } else if (arg == "--no-history") {
            options.noHistory = true;
        } else if (arg == "--reopen") {
            options.reopen = true;
        } else if (arg.rfind("--reopen=", 0) == 0) {
            options.reopen = true;
            // The bare --reopen above leaves reopenId empty, which later means the last tape. With
            // the equals sign a valid number is required, so "--reopen=" is an error and does not
            // fall back to the last tape.
            if (!ReadTapeNumber(arg, 9, options.reopenId, err))
                return std::nullopt;
        } else if (arg == "--tapes") {
            options.listTapes = true;
        } else if (arg.rfind("--delete-tape=", 0) == 0) {
            // 14 is the length of "--delete-tape=". The option has no form without a number: a
            // plain "--delete-tape" matches no branch but the one for unknown options.
            if (!ReadTapeNumber(arg, 14, options.deleteTape, err))
                return std::nullopt;
        } else if (arg == "--forget") {
            options.forget = true;
        } else if (arg.rfind("--", 0) == 0) {
            // This must stay behind the tests for the known options, since it takes whatever else
            // starts with two dashes. Exact names reach it too when a value is attached, as in
            // "--tapes=3".
            err << "sumwright: unknown option " << EscapedText(arg) << " (see --help)\n";
            return std::nullopt;
        } else {
            // Arguments with a single dash, other than -h, and bare words land here in their
            // order, so an option and its separate value stay next to each other.
            options.passThrough.push_back(arg);
        }
    }
    return options;
}

// The string pieces join into one literal, so each line needs its own "\n". The option names are
// written out by hand, apart from the parser's tests, and a change to one has to be made in the
// other.
void PrintUsage(std::ostream& out)
{
    out << "Usage: sumwright [--config FILE] [--batch | --csv] [--history] [--reopen[=ID]] [--no-history]\n"
           "       sumwright --tapes | --delete-tape=ID | --forget | --list-config | --help | --version\n"
           "\n"
           "A tape calculator: every entry, total and conversion is kept on the paper tape.\n"
           "\n"
           "  --config FILE  read the unit conversions from FILE instead of SUMWRGHT.INI\n"
           "                 in the configuration directory\n"
           "  --batch        terminal mode: read keys from standard input, one line at a time,\n"
           "                 then print the tape, the display and the number of beeps\n"
           "  --csv          terminal mode that prints only the tape's committed lines, as CSV:\n"
           "                 a row \"text,operator,note,was\", then one row per line (the number\n"
           "                 or a header's text; + - * / % = c or nothing; the line's note; a\n"
           "                 corrected line's \"was 12.50 +\"), CRLF line ends\n"
           "  --list-config  print the conversion configuration as it is read, then exit\n"
           "\n"
           "History: the window keeps every tape, cleared ones too, in the state directory's\n"
           "history.sqlite3 (turn it off with \"Keep Tapes Between Runs\" in the tape's menu,\n"
           "erase it with \"Delete All...\" there or --forget). Right after C or Escape, Ctrl+Z\n"
           "brings the cleared tape back; Ctrl+Shift+T reopens the last tape that ended.\n"
           "The terminal mode keeps nothing unless asked.\n"
           "  --history      terminal mode: record this session's tapes\n"
           "  --reopen[=ID]  start from stored tape ID, or from the last one, as Reopen Last Tape\n"
           "                 (Ctrl+Shift+T) picks it; in the terminal mode, input continues it\n"
           "  --no-history   keep nothing and read nothing of the history this run\n"
           "  --tapes        list the stored tapes, oldest first: id, start, end, lines,\n"
           "                 display and name, separated by tabs\n"
           "  --delete-tape=ID  delete one stored tape\n"
           "  --forget       delete every stored tape no running program holds\n"
           "  --help         show this text\n"
           "  --version      print the version\n"
           "\n"
           "Terminal mode: every byte of a line is a key (digits, . + - * / % =, c clears,\n"
           "backspace is CE, a carriage return is =). Lines starting with @ are commands:\n"
           "  @convert SECTION|FROM|TO   convert the total between two units\n"
           "  @print FILE                print the tape into the PDF file FILE\n"
           "  @note LINE TEXT            note TEXT on committed line LINE (no TEXT removes it)\n"
           "  @name TEXT                 name the current tape\n"
           "  @correct LINE NUMBER [OP]  give entry LINE the number NUMBER, and the operator OP\n"
           "                             (+ - * / %) when given; the tape is recalculated\n"
           "  @undo, @redo               undo or redo a note, a correction, a name or a Clear\n"
           "\n"
           "In the tape window (Ctrl+T), F2 or a double-click on an entry's number or operator\n"
           "changes it, or on its note edits that; Ctrl+Z and Ctrl+Shift+Z undo and redo in\n"
           "either window.\n"
           "\n"
           "The configuration directory is $SUMWRIGHT_CONFIG_DIR, else\n"
           "$XDG_CONFIG_HOME/sumwright, else ~/.config/sumwright. The state directory, where the\n"
           "history is kept, is $SUMWRIGHT_STATE_DIR, else $XDG_STATE_HOME/sumwright, else\n"
           "~/.local/state/sumwright.\n";
}

} // namespace sumwright
