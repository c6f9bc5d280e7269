// Starting the terminal mode over in-memory ports.
#pragma once

#include "shell/options.h"

namespace sumwright {

int RunBatchMode(const Options& options);

} // namespace sumwright
