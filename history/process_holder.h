// Holder: which running program holds a tape, as its process id and start time.
#pragma once

#include <cstdint>

namespace sumwright {

// The start time tells a process from a later one that was given the same id.
struct Holder {
    std::int64_t pid = 0;
    std::int64_t start = 0; // clock ticks since boot, as /proc gives it
};

Holder ThisProcess();
// True while the process `holder` names is running.
bool IsRunning(const Holder& holder);

} // namespace sumwright
