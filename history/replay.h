// Replay: a tape made again from its events, bit for bit, without reading the configuration.
#pragma once

#include "core/engine.h"
#include "history/tape_events.h"

#include <cstddef>

namespace sumwright {

// Puts the engine, its tape and display back to the start state, as at program start, and then
// makes every event again in order. The engine's listener hears them as if they were typed.
void Replay(const TapeEvents& events, Engine& engine);

// Makes event `event` again on the engine as it stands: a key is pressed, a conversion converts
// the total with the recorded names and factor texts. Returns false when the engine refused it.
bool ReplayEvent(const TapeEvents& events, std::size_t event, Engine& engine);

// The engine's registers, tape and display exactly as at program start.
void ResetToStart(Engine& engine);

} // namespace sumwright
