// The terminal mode's input loop, commands and final report.
#include "shell/terminal/batch.h"

#include "shell/key_path.h"
#include "tape/tape_export.h"

#include <istream>
#include <ostream>

namespace sumwright {

namespace {

bool RunCommand(BatchSession& session, std::string_view line, std::ostream& err)
{
    std::string_view body = line.substr(1);
    if (!body.empty() && body.back() == '\r')
        body.remove_suffix(1); // a command line from a CRLF file

    const std::size_t blank = body.find(' ');
    const std::string_view name = body.substr(0, blank);
    const std::string_view argument = blank == std::string_view::npos ? std::string_view() : body.substr(blank + 1);
    const auto command = session.commands.find(name);
    if (command == session.commands.end()) {
        err << "unknown command: " << line << '\n';
        return false;
    }
    return command->second(argument, err);
}

} // namespace

int RunBatch(BatchSession& session, std::istream& in, std::ostream& out, std::ostream& err)
{
    bool failed = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.front() == '@')
            failed |= !RunCommand(session, line, err);
        else
            TypeKeys(session.engine, line);
    }
    if (session.csv) {
        out << (session.marks != nullptr ? TapeCsv(session.engine.tape(), *session.marks)
                                         : TapeCsv(session.engine.tape()));
        return failed ? 1 : 0;
    }
    const ListPort& list = session.tapeList;
    for (int i = 0; i < list.Count(); ++i)
        out << list.Text(i) << '\n';
    out << "display: " << session.display.Text() << '\n';
    out << "beeps: " << session.beep.count() << '\n';
    return failed ? 1 : 0;
}

} // namespace sumwright
