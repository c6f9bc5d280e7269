// The terminal mode's records: one calculator over an in-memory tape list, display and beep.
#include "shell/batch_mode.h"

#include "shell/batch.h"
#include "shell/calculator.h"
#include "tape/memory_list.h"

#include <iostream>

namespace sumwright {

int RunBatchMode(const Options&)
{
    MemoryList tapeList;
    MemoryText display;
    CountingBeep beep;
    Calculator calculator(tapeList, display, beep);
    calculator.engine.ResetRegisters();

    BatchSession session { calculator.engine, tapeList, display, beep, {} };
    return RunBatch(session, std::cin, std::cout, std::cerr);
}

} // namespace sumwright
