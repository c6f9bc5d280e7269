// StoredTapeCopy: a stored tape made again in memory, to be looked at, copied, saved and printed.
#pragma once

#include "core/calc_state.h"
#include "core/engine.h"
#include "core/ports.h"
#include "history/history.h"
#include "history/tape_document.h"
#include "shell/window/document_corrections.h"
#include "shell/window/document_notes.h"
#include "shell/window/tape_print_dialog.h"
#include "tape/memory_list.h"
#include "tape/tape.h"

#include <cstdint>
#include <memory>
#include <string>

namespace sumwright {

// Its own engine, tape, display and document, replayed from the stored events: nothing here
// touches the calculator or the stored tape. Print opens its own print dialog.
struct StoredTapeCopy {
    StoredTapeCopy() = default;
    StoredTapeCopy(const StoredTapeCopy&) = delete;
    StoredTapeCopy& operator=(const StoredTapeCopy&) = delete;

    // Null, with the reason in `problem`, when the history has no such tape or it is damaged.
    static std::unique_ptr<StoredTapeCopy> Load(History& history, std::int64_t id, std::string& problem);

    TapeSummary summary;
    MemoryList list;
    MemoryText display;
    CountingBeep beep;
    CalcState state;
    Tape tape { list };
    Engine engine { state, tape, display, beep };
    TapeDocument document;
    StoredNotes notes { document };
    StoredCorrections corrections { document };
    TapePrintDialog print { tape, display, beep };
};

} // namespace sumwright
