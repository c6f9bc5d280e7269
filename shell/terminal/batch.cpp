// The terminal mode's input loop, commands and final report.
#include "shell/terminal/batch.h"

#include "io/escaped_text.h"
#include "shell/key_path.h"
#include "tape/tape_export.h"

#include <istream>
#include <ostream>

namespace sumwright {

namespace {

// Looks the name up in the session's table and hands the rest of the line to its handler. An
// unknown name counts as a failed command.
bool RunCommand(BatchSession& session, std::string_view line, std::ostream& err)
{
    std::string_view body = line.substr(1);
    if (!body.empty() && body.back() == '\r')
        body.remove_suffix(1); // a command line from a CRLF file

    // Only the first blank splits, so "@note 3 two words" gives the name "note" and the argument
    // "3 two words". Without a blank, the whole body is the name and the argument is empty.
    const std::size_t blank = body.find(' ');
    const std::string_view name = body.substr(0, blank);
    const std::string_view argument = blank == std::string_view::npos ? std::string_view() : body.substr(blank + 1);
    const auto command = session.commands.find(name);
    if (command == session.commands.end()) {
        err << "unknown command: " << EscapedText(line) << '\n';
        return false;
    }
    return command->second(argument, err);
}

// Returns false when a command failed.
bool TypeInput(BatchSession& session, std::istream& in, std::ostream& err)
{
    // A failure is remembered but does not stop the loop, so later lines still run.
    bool failed = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.front() == '@')
            failed |= !RunCommand(session, line, err);
        else
            TypeKeys(session.engine, line);
    }
    return !failed;
}

// Reads the session's state as the input left it; a CSV report leaves out the display and the
// beeps.
void PrintReport(const BatchSession& session, std::ostream& out)
{
    if (session.csv) {
        out << (session.marks != nullptr ? TapeCsv(session.engine.tape(), *session.marks)
                                         : TapeCsv(session.engine.tape()));
        return;
    }
    const ListPort& list = session.tapeList;
    for (int i = 0; i < list.Count(); ++i)
        out << list.Text(i) << '\n';
    out << "display: " << session.display.Text() << '\n';
    out << "beeps: " << session.beep.count() << '\n';
}

} // namespace

int RunBatch(BatchSession& session, std::istream& in, std::ostream& out, std::ostream& err, InputError inputError)
{
    // The report is printed even after a failed command or read; only the exit status tells of it.
    bool failed = !TypeInput(session, in, err);
    // Asked at once, before the report's writes can change what the failed read left behind.
    const std::optional<std::string> unread = inputError != nullptr ? inputError() : std::nullopt;
    PrintReport(session, out);
    if (unread) {
        err << "sumwright: cannot read standard input: " << *unread << '\n';
        failed = true;
    }
    return failed ? 1 : 0;
}

} // namespace sumwright
