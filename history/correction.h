// Correction: a changed entry of the tape, kept as a record over the events it replaces at replay.
#pragma once

#include "history/tape_events.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sumwright {

// The entry is named by its first event, which never moves, so a correction names the same entry
// for the life of the tape. `op` is the operator applied to the new number, or 0 for an entry
// that began a calculation and so has none.
struct Correction {
    std::uint32_t firstEvent = 0;
    std::string number;
    char op = 0;
    std::int64_t made = 0; // seconds since the epoch
    bool operator==(const Correction&) const = default;
};

// Where an entry's keys sit among the events: its digits, point and CE are [first, commit), the
// operator that commits it is `commit`, and the operator whose pending action it receives is
// `opEvent` (none for an entry that began a calculation).
struct EntryEvents {
    std::size_t first = 0;
    std::size_t commit = 0;
    std::optional<std::size_t> opEvent;
};

// The entry committed by operator event `commit`, or why it cannot be corrected (a conversion was
// typed in its middle).
struct EntryLookup {
    std::optional<EntryEvents> entry;
    std::string problem;
};
EntryLookup EntryCommittedAt(const TapeEvents& events, std::size_t commit);
// The entry whose first event is `first`; nullopt when the events hold no such entry.
std::optional<EntryEvents> EntryStartingAt(const TapeEvents& events, std::size_t first);

// The entry's text as its keys typed it, and the operator shown after it (0 for none).
std::string EntryText(const TapeEvents& events, const EntryEvents& entry);
char EntryOperator(const TapeEvents& events, const EntryEvents& entry);

// Why `number` could not be typed as an entry at the keypad (digits and at most one point, at most
// four decimals and 19 significant digits, 24 characters), or nullopt.
std::optional<std::string> NumberProblem(std::string_view number);
// True for the operators an entry can be given: + - * / %.
bool IsEntryOperator(char op);

} // namespace sumwright
