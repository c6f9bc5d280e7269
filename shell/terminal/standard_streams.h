// The terminal mode's standard streams: a closed one held shut, and the checks that every byte
// went out to standard output and came in from standard input.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace sumwright {

// A standard stream the program was started without (descriptor 0, 1 or 2 closed) gets /dev/null
// opened on it the wrong way round, read-only for output and write-only for input: no file the
// program opens later takes its number, so nothing meant for standard output lands in a file, and
// writing (or reading) it still fails as on the closed descriptor.
void HoldClosedStandardStreams();

// Flushes and closes standard output; false, after saying why on `err`, when anything written to
// it did not get out (a full device, a closed stdout, a reader gone with SIGPIPE ignored).
bool FinishStandardOutput(std::ostream& err);

// Called right after standard input was read to its end: nullopt, or why it could not be read.
std::optional<std::string> StandardInputError();

} // namespace sumwright
