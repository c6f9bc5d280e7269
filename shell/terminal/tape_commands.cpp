// @note, @name, @correct, @undo and @redo: the tape session's operations by name.
#include "shell/terminal/tape_commands.h"

#include "shell/terminal/correct_command.h"

#include <charconv>
#include <ostream>

namespace sumwright {

namespace {

bool Note(TapeSession& session, std::string_view argument, std::ostream& err)
{
    const std::size_t blank = argument.find(' ');
    const std::string_view number = argument.substr(0, blank);
    // The test for npos matters: npos + 1 wraps to 0, and "@note 3" would then store "3" as the
    // note instead of passing an empty text.
    const std::string_view text = blank == std::string_view::npos ? std::string_view() : argument.substr(blank + 1);
    int line = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), line);
    // Digits must fill the whole first word, so "3x" is a usage error. Whether the line exists is
    // for SetNote to say, through the problem it returns.
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
        err << "usage: @note LINE TEXT\n";
        return false;
    }
    if (const auto problem = session.SetNote(line, std::string(text))) {
        err << "@note: " << *problem << '\n';
        return false;
    }
    return true;
}

bool Name(TapeSession& session, std::string_view argument, std::ostream& err)
{
    if (const auto problem = session.SetName(std::string(argument))) {
        err << "@name: " << *problem << '\n';
        return false;
    }
    return true;
}

} // namespace

// The handlers keep a reference to the session, so it must outlive every use of these commands.
// Each returns false after writing its reason to the stream it is given, and true without writing
// anything.
void AddTapeCommands(BatchSession& batch, TapeSession& session)
{
    batch.commands["note"]
        = [&session](std::string_view argument, std::ostream& err) { return Note(session, argument, err); };
    batch.commands["name"]
        = [&session](std::string_view argument, std::ostream& err) { return Name(session, argument, err); };
    batch.commands["correct"]
        = [&session](std::string_view argument, std::ostream& err) { return CorrectCommand(session, argument, err); };
    batch.commands["undo"] = [&session](std::string_view, std::ostream& err) {
        // This text is printed unless Undo puts a more exact reason in its place. The argument is
        // ignored, so "@undo 3" is the same as "@undo".
        std::string problem = "there is nothing to undo";
        if (session.Undo(&problem))
            return true;
        err << "@undo: " << problem << '\n';
        return false;
    };
    batch.commands["redo"] = [&session](std::string_view, std::ostream& err) {
        std::string problem = "there is nothing to redo";
        if (session.Redo(&problem))
            return true;
        err << "@redo: " << problem << '\n';
        return false;
    };
}

} // namespace sumwright
