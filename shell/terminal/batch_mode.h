// Starting the terminal mode over in-memory ports.
#pragma once

#include "shell/options.h"

namespace sumwright {

// Returns 0, or 1 when a command failed or standard input could not be read; standard output is
// checked by the caller, once everything is written.
int RunBatchMode(const Options& options);

} // namespace sumwright
