// Corrected replay: a tape's events made again with its corrections in place, stopping at a refusal.
#pragma once

#include "core/engine.h"
#include "history/correction.h"
#include "history/tape_events.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sumwright {

// Recorded events [first, end) are typed as `keys` instead.
struct Substitution {
    std::size_t first = 0;
    std::size_t end = 0;
    std::string keys;
};

// The substitutions the corrections make, in event order: each entry's latest correction replaces
// its keys, and its operator when it has one. Corrections that name no entry of `events` are left out.
std::vector<Substitution> SubstitutionsOf(const TapeEvents& events, const std::vector<Correction>& corrections);

// The first event the engine would not take: the line it concerns (from 1: the line it would
// have committed, or the next one to be committed) and why.
struct ReplayRefusal {
    int line = 0;
    std::string reason;
};

// Puts the engine to the start state and makes the events again with the substitutions in place.
// `made` hears each recorded event once the engine has made it or its replacement; a replaced
// event is heard after the last of its replacing keys. Stops at the first key or conversion the
// engine refuses, and returns it; the engine is then left part way.
std::optional<ReplayRefusal> ReplayCorrected(const TapeEvents& events, const std::vector<Substitution>& substitutions,
    Engine& engine, const std::function<void(std::size_t event)>& made = {});

} // namespace sumwright
