// --tapes, --delete-tape and --forget over the history file.
#include "shell/terminal/history_commands.h"

#include "io/escaped_text.h"

#include <ostream>

namespace sumwright {

namespace {

// Opens an existing history to change it; a missing file is none, and is not made.
std::unique_ptr<History> OpenToChange(const std::filesystem::path& file, std::ostream& err)
{
    // With an error code, exists() returns false instead of throwing, so a path that cannot be
    // examined counts as missing.
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error))
        return nullptr;
    std::string problem;
    auto history = History::Open(file, HistoryMode::Write, problem);
    if (!problem.empty())
        err << "sumwright: " << problem << '\n';
    return history;
}

} // namespace

void PrintTapeList(const std::vector<TapeSummary>& tapes, std::ostream& out)
{
    // Six fields are written for every tape. A tape still held has an empty third field but keeps
    // its tab, so later columns do not shift.
    for (const TapeSummary& tape : tapes) {
        out << tape.id << '\t' << IsoLocalTime(tape.started) << '\t'
            << (tape.ended ? IsoLocalTime(*tape.ended) : std::string()) << '\t' << tape.lineCount << '\t'
            << EscapedText(tape.display) << '\t' << EscapedText(tape.name) << '\n';
    }
}

int ListTapes(const std::filesystem::path& file, std::ostream& out, std::ostream& err)
{
    std::string problem;
    const std::unique_ptr<History> history = History::Open(file, HistoryMode::Read, problem);
    if (!history) {
        // A null history with no problem text means there was nothing to list, which is success;
        // only a reported problem gives status 1.
        if (problem.empty())
            return 0;
        err << "sumwright: " << problem << '\n';
        return 1;
    }
    PrintTapeList(history->Tapes(), out);
    // Flushed before the stream is tested, so a write that fails only when the buffer goes out
    // still turns the status into 1.
    out.flush();
    return out ? 0 : 1;
}

int DeleteStoredTape(const std::filesystem::path& file, std::int64_t id, std::ostream& err)
{
    const std::unique_ptr<History> history = OpenToChange(file, err);
    if (history == nullptr || !history->Summary(id)) {
        err << "sumwright: there is no stored tape " << id << '\n';
        return 1;
    }
    // The tape was found just above, so a refusal here is reported as the tape being in use, not
    // as an unknown id.
    if (!history->DeleteTape(id)) {
        err << "sumwright: tape " << id << " is held by a running program\n";
        return 1;
    }
    return 0;
}

int ForgetHistory(const std::filesystem::path& file, std::ostream& err)
{
    std::error_code error;
    // Checked here as well as in OpenToChange, whose null means either no file or a failed open:
    // with no file there is nothing to forget and the status is 0, while a failed open must give
    // 1.
    if (file.empty() || !std::filesystem::exists(file, error))
        return 0;
    const std::unique_ptr<History> history = OpenToChange(file, err);
    if (history == nullptr)
        return 1;
    history->DeleteAll();
    return 0;
}

} // namespace sumwright
