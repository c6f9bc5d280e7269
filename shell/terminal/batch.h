// The terminal mode: keys from standard input through the key path, the tape and display out.
#pragma once

#include "core/engine.h"
#include "core/ports.h"
#include "tape/line_marks.h"
#include "tape/list_port.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sumwright {

// A "@name ARGUMENT" line's handler; returns false when the command failed, after saying why on `err`.
using BatchCommand = std::function<bool(std::string_view argument, std::ostream& err)>;

struct BatchSession {
    Engine& engine;
    const ListPort& tapeList;
    const TextPort& display;
    const CountingBeep& beep;
    std::map<std::string, BatchCommand, std::less<>> commands;
    // Report the committed lines as CSV, and nothing else, in place of the list, display and beeps.
    bool csv = false;
    // The lines' notes, for the CSV; none when null.
    const LineMarks* marks = nullptr;
};

// Why the input could not be read to its end, asked once it ends; nullopt when it was read whole.
using InputError = std::optional<std::string> (*)();

// Every byte of a line is a typed key, the LF that ends it is none; "@" lines are commands.
// Prints the tape list's items, "display: " and "beeps: " (or the tape's CSV); returns 0, or 1 if a
// command failed or `inputError` tells of a failed read, which is then reported on `err` too.
int RunBatch(
    BatchSession& session, std::istream& in, std::ostream& out, std::ostream& err, InputError inputError = nullptr);

} // namespace sumwright
