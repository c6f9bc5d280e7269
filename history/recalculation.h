// Recalculation: a tape made again with its corrections on a calculator of its own, then made live.
#pragma once

#include "core/calc_state.h"
#include "core/engine.h"
#include "core/ports.h"
#include "history/corrected_replay.h"
#include "history/tail_list.h"
#include "history/tape_document.h"
#include "tape/tape.h"

#include <memory>
#include <optional>
#include <vector>

namespace sumwright {

// The calculator a tape is recalculated on, beside the live one: its list keeps only what the
// live list needs to be refilled.
struct ScratchCalculator {
    ScratchCalculator() = default;
    ScratchCalculator(const ScratchCalculator&) = delete;
    ScratchCalculator& operator=(const ScratchCalculator&) = delete;

    TailList list;
    MemoryText display;
    CountingBeep beep;
    CalcState state;
    Tape tape { list };
    Engine engine { state, tape, display, beep };
};

// The live calculator is not touched until the whole tape has replayed without a refusal, so a
// refused correction changes nothing and makes no sound.
struct Recalculation {
    std::optional<ReplayRefusal> refusal;
    // The recalculated records, and the document of the same events with the sums they now give.
    std::unique_ptr<ScratchCalculator> scratch;
    std::unique_ptr<TapeDocument> document;
};

// Replays `events` with `corrections` in place on a fresh calculator. The document it gives holds
// the events and the corrections, without notes or name.
Recalculation Recalculate(const TapeEvents& events, const std::vector<Correction>& corrections);

// The committed lines whose text differs between the two tapes.
int ChangedLines(const Tape& before, const Tape& after);

// Brings the live engine, its tape and display to where the recalculation led, taking its lines;
// the engine's listener hears nothing.
void MakeLive(Recalculation& recalculation, Engine& engine);

} // namespace sumwright
