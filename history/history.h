// History: the SQLite database of stored tapes, read on the caller's thread, written by a writer thread.
//
// Every tape is a row (started, ended, holder, committed line count, last display text, name) with
// its events packed into blobs, its conversions, notes and corrections in tables of their own.
// Writes are queued and made by one thread in batched transactions, so a key never waits on the
// disk; each reaches the file within a second. A failure (the file cannot be created or opened, is
// damaged, has a newer schema, is read-only, the disk is full) is reported once; from then on the
// history does nothing, and the file is never deleted or overwritten.
#pragma once

#include "history/correction.h"
#include "history/tape_document.h"
#include "history/tape_events.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sumwright {

class HistoryDb;
class HistoryWriter;
struct StoredTapeSlot;

// A stored tape as listed. Times are seconds since the epoch.
struct TapeSummary {
    std::int64_t id = 0;
    std::int64_t started = 0;
    // When it ended: at its end, or at its last event when the program holding it is gone;
    // nullopt while a running program holds it.
    std::optional<std::int64_t> ended;
    int lineCount = 0;
    std::string display;
    std::string name;
};

// Everything replay needs to make a stored tape current again.
struct StoredTape {
    TapeSummary summary;
    TapeEvents events;
    std::map<LineAnchor, std::string> notes;
    std::vector<Correction> corrections; // oldest first
};

// What the session holds of the tape it records: a handle shared with the writer thread, whose
// database row is made when its first events are written.
using TapeHandle = std::shared_ptr<StoredTapeSlot>;

enum class HistoryMode {
    Read, // never creates or changes anything; a missing file is no history
    Write, // makes the state directory (0700) and the file (0600) when missing
};

class History {
public:
    // The history in `file`, or null with the reason in `problem` (empty when, in Read mode, there
    // is simply no file). An opened history may still have a notice in `problem`, such as a
    // rollback journal in place of WAL, to be said once.
    static std::unique_ptr<History> Open(const std::filesystem::path& file, HistoryMode mode, std::string& problem);
    ~History(); // writes what is queued, then ends
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // Called once, on any thread, with the reason, when a write fails; later writes are dropped.
    void SetFailureListener(std::function<void(const std::string&)> listener);
    bool failed() const;

    // Reads see every write queued before them.
    std::vector<TapeSummary> Tapes();
    // The most recently ended tape that no running program holds, leaving out `except`.
    std::optional<std::int64_t> LastReopenable(std::optional<std::int64_t> except);
    std::optional<StoredTape> Load(std::int64_t id);
    std::optional<TapeSummary> Summary(std::int64_t id);
    // False when there is no such tape, or a running program holds it.
    bool DeleteTape(std::int64_t id);
    // Every tape no running program holds; returns how many went.
    int DeleteAll();
    // Tapes that ended more than `days` days before `now`.
    int DeleteOlderThan(int days, std::int64_t now);

    // Writes, queued. A new tape's row is made with its first events.
    TapeHandle NewTape(std::int64_t started);
    // Makes a stored tape this program's: held, no longer ended. Its later events continue its row.
    TapeHandle Hold(const StoredTape& tape);
    // Makes a tape this program ended its own again, as when a Clear is undone.
    void Resume(const TapeHandle& tape);
    // Events [from, events.size()) of the tape, with its line count and display text after them.
    void Append(const TapeHandle& tape, const TapeEvents& events, std::size_t from, int lineCount,
        const std::string& display, std::int64_t now);
    void SetNote(const TapeHandle& tape, LineAnchor anchor, const std::string& text);
    void SetName(const TapeHandle& tape, const std::string& name);
    // The tape's corrections become exactly these, oldest first, and its last display text the
    // one they give.
    void SetCorrections(const TapeHandle& tape, const std::vector<Correction>& corrections, const std::string& display);
    // Ends the tape at `now` and lets go of it; a tape that never had events stays unstored.
    void End(const TapeHandle& tape, std::int64_t now);
    // The tape's row id, 0 until its first events are written.
    static std::int64_t IdOf(const TapeHandle& tape);
    // Waits until every queued write is in the file.
    void Flush();

    // Bytes of the main database file after a checkpoint, for the benchmarks.
    std::int64_t CheckpointedSize();

private:
    History(std::unique_ptr<HistoryDb> reader, std::unique_ptr<HistoryWriter> writer);

    std::unique_ptr<HistoryDb> reader_;
    std::unique_ptr<HistoryWriter> writer_;
};

// "2026-12-22T06:08:03+01:00": local time with its offset, to the second.
std::string IsoLocalTime(std::int64_t seconds);

} // namespace sumwright
