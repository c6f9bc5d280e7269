// The history's command-line actions: --tapes, --delete-tape=ID, --forget.
#pragma once

#include "history/history.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <vector>

namespace sumwright {

// One line per stored tape, oldest first, fields separated by a tab, no header: id, start, end
// (empty while a running program holds it), committed lines, display, name; control bytes in the
// texts escaped. With no history file it prints nothing and creates nothing. Returns the exit status.
int ListTapes(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
void PrintTapeList(const std::vector<TapeSummary>& tapes, std::ostream& out);

int DeleteStoredTape(const std::filesystem::path& file, std::int64_t id, std::ostream& err);

// Deletes every tape no running program holds.
int ForgetHistory(const std::filesystem::path& file, std::ostream& err);

} // namespace sumwright
