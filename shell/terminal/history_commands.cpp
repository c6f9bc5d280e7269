// --tapes, --delete-tape and --forget over the history file.
#include "shell/terminal/history_commands.h"

#include <cstdio>
#include <ostream>

namespace sumwright {

namespace {

// Control bytes become "\xHH" and a backslash "\\", so a field holds no tab or line end of its
// own and a name cannot steer the terminal.
std::string Escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Opens an existing history to change it; a missing file is none, and is not made.
std::unique_ptr<History> OpenToChange(const std::filesystem::path& file, std::ostream& err)
{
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
    for (const TapeSummary& tape : tapes) {
        out << tape.id << '\t' << IsoLocalTime(tape.started) << '\t'
            << (tape.ended ? IsoLocalTime(*tape.ended) : std::string()) << '\t' << tape.lineCount << '\t'
            << Escaped(tape.display) << '\t' << Escaped(tape.name) << '\n';
    }
}

int ListTapes(const std::filesystem::path& file, std::ostream& out, std::ostream& err)
{
    std::string problem;
    const std::unique_ptr<History> history = History::Open(file, HistoryMode::Read, problem);
    if (!history) {
        if (problem.empty())
            return 0;
        err << "sumwright: " << problem << '\n';
        return 1;
    }
    PrintTapeList(history->Tapes(), out);
    out.flush();
    return out ? 0 : 1;
}

int DeleteStoredTape(const std::filesystem::path& file, std::int64_t id, std::ostream& err)
{
    const std::unique_ptr<History> history = OpenToChange(file, err);
    if (history == nullptr || !history->Load(id)) {
        err << "sumwright: there is no stored tape " << id << '\n';
        return 1;
    }
    if (!history->DeleteTape(id)) {
        err << "sumwright: tape " << id << " is held by a running program\n";
        return 1;
    }
    return 0;
}

int ForgetHistory(const std::filesystem::path& file, std::ostream& err)
{
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error))
        return 0;
    const std::unique_ptr<History> history = OpenToChange(file, err);
    if (history == nullptr)
        return 1;
    history->DeleteAll();
    return 0;
}

} // namespace sumwright
