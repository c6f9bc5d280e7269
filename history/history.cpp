// History: reads on the caller's connection, writes queued for the writer's.
#include "history/history.h"

#include "history/history_db.h"
#include "history/history_writer.h"
#include "history/process_holder.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

namespace sumwright {

namespace {

// Serves stored tapes over two SQLite connections: queries and deletions run on reader_ in the
// calling thread, while changes to a tape being recorded are posted to writer_, which is made in
// Write mode only. Queries call Flush first, so they see what was queued before them. Both sides
// meet in the tape's slot, whose id is 0 until the tape has a row and whose gone flag marks a row
// found deleted. Without a writer the recording calls return without effect. SummaryOf reads the
// columns below by position, so the list and its indexes must change together.
constexpr const char* kSummaryColumns
    = "SELECT id, started, ended, last_event, holder_pid, holder_start, line_count, display, name FROM tapes";

// Expects a row selected with kSummaryColumns. The end time filled in for a vanished holder lives
// only in the returned summary; the stored row keeps its null ended.
TapeSummary SummaryOf(const Statement& row)
{
    TapeSummary summary;
    summary.id = row.Int(0);
    summary.started = row.Int(1);
    if (!row.IsNull(2))
        summary.ended = row.Int(2);
    else if (!IsRunning({ row.Int(4), row.Int(5) }))
        summary.ended = row.Int(3); // its program is gone: it ended at its last event
    summary.lineCount = static_cast<int>(row.Int(6));
    summary.display = row.Text(7);
    summary.name = row.Text(8);
    return summary;
}

// Posted by Resume, so it runs with the writer's connection. A slot without a row or with a
// deleted one counts as success, as there is nothing to claim; false means the UPDATE itself
// failed.
bool Held(HistoryDb& db, StoredTapeSlot& slot)
{
    if (slot.id == 0 || slot.gone)
        return true;
    const Holder holder = ThisProcess();
    Statement hold(db.handle(), "UPDATE tapes SET ended = NULL, holder_pid = ?, holder_start = ? WHERE id = ?");
    hold.Bind(1, holder.pid).Bind(2, holder.start).Bind(3, slot.id.load());
    // The failure check has to come first: after a failed UPDATE, sqlite3_changes would still give
    // the count of an earlier statement.
    if (!hold.Run())
        return false;
    // Deleted meanwhile (Delete All, --forget) while it was not held: it stays deleted.
    slot.gone = sqlite3_changes(db.handle()) == 0;
    return true;
}

} // namespace

History::History(std::unique_ptr<HistoryDb> reader, std::unique_ptr<HistoryWriter> writer)
    : reader_(std::move(reader))
    , writer_(std::move(writer))
{
}

// Defined here because the header only forward-declares the two classes the members point to.
// Members go in reverse order of declaration, so writer_ ends before reader_.
History::~History() = default;

// The first connection does the setup: in Write mode it makes the file and brings the schema up to
// date, so the second normally finds it ready. The reader gets the same mode, hence a writable
// connection in Write mode, which DeleteTape needs.
std::unique_ptr<History> History::Open(const std::filesystem::path& file, HistoryMode mode, std::string& problem)
{
    // A file missing in Read mode returns null without touching problem, so text left from before
    // would pass for a reason.
    problem.clear();
    if (file.empty()) {
        problem = "there is no home directory to keep the history in";
        return nullptr;
    }
    std::unique_ptr<HistoryDb> reader = HistoryDb::OpenWaiting(file, mode, problem);
    if (!reader)
        return nullptr;
    std::unique_ptr<HistoryWriter> writer;
    if (mode == HistoryMode::Write) {
        std::string ignored; // the reader has said all there is to say about the file
        // Connections are opened with SQLITE_OPEN_NOMUTEX and must not be used by two threads at
        // once, so the writer gets its own.
        std::unique_ptr<HistoryDb> writing = HistoryDb::OpenWaiting(file, mode, ignored);
        if (!writing) {
            problem = ignored;
            return nullptr;
        }
        writer = std::make_unique<HistoryWriter>(std::move(writing));
    }
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<History>(new History(std::move(reader), std::move(writer)));
}

void History::SetFailureListener(std::function<void(const std::string&)> listener)
{
    if (writer_)
        writer_->SetFailureListener(std::move(listener));
}

bool History::failed() const
{
    return writer_ && writer_->failed();
}

void History::Flush()
{
    if (writer_)
        writer_->Flush();
}

std::vector<TapeSummary> History::Tapes()
{
    Flush();
    std::vector<TapeSummary> tapes;
    Statement rows(reader_->handle(), std::string(kSummaryColumns) + " ORDER BY started, id");
    while (rows.Step())
        tapes.push_back(SummaryOf(rows));
    return tapes;
}

// Equal end times go to the higher id: of tapes 3 and 7, both ended at 500, 7 is chosen. An empty
// except equals no id and so leaves nothing out.
std::optional<std::int64_t> History::LastReopenable(std::optional<std::int64_t> except)
{
    std::optional<TapeSummary> best;
    for (const TapeSummary& tape : Tapes()) {
        if (!tape.ended || tape.id == except)
            continue;
        if (!best || *tape.ended > *best->ended || (*tape.ended == *best->ended && tape.id > best->id))
            best = tape;
    }
    return best ? std::optional(best->id) : std::nullopt;
}

std::optional<StoredTape> History::Load(std::int64_t id)
{
    // Must come before BEGIN: once the first SELECT has fixed the transaction's view, later
    // commits by the writer would not show in it.
    Flush();
    sqlite3* db = reader_->handle();
    // One read transaction, so the tape is read as it stood at one moment.
    reader_->Exec("BEGIN");
    StoredTape tape;
    Statement row(db, std::string(kSummaryColumns) + " WHERE id = ?");
    row.Bind(1, id);
    if (!row.Step()) {
        // This early return must close the transaction too, or the next BEGIN on this connection
        // would fail.
        reader_->Exec("COMMIT");
        return std::nullopt;
    }
    tape.summary = SummaryOf(row);
    std::string codes;
    // Joined in order of first_event, the chunks give back one string in which a code's position
    // is its event number, as Append cut it.
    Statement chunks(db, "SELECT codes FROM key_chunks WHERE tape = ? ORDER BY first_event");
    chunks.Bind(1, id);
    while (chunks.Step())
        codes += chunks.Text(0);
    std::vector<ConversionEvent> conversions;
    Statement converted(db,
        "SELECT event, section, from_name, from_factor, to_name, to_factor FROM conversions WHERE tape = ? ORDER BY "
        "event");
    converted.Bind(1, id);
    while (converted.Step())
        conversions.push_back({ static_cast<std::uint32_t>(converted.Int(0)), converted.Text(1), converted.Text(2),
            converted.Text(3), converted.Text(4), converted.Text(5) });
    tape.events = TapeEvents(std::move(codes), std::move(conversions));
    // Needs no ORDER BY, since the map sorts by its anchor key.
    Statement notes(db, "SELECT event, part, text FROM notes WHERE tape = ?");
    notes.Bind(1, id);
    while (notes.Step())
        tape.notes[{ static_cast<std::uint32_t>(notes.Int(0)), static_cast<std::uint8_t>(notes.Int(1)) }]
            = notes.Text(2);
    // Ids grow in order of insertion, and SetCorrections inserts oldest first, so this order is
    // the order of making.
    Statement corrections(db, "SELECT first_event, number, operator, made FROM corrections WHERE tape = ? ORDER BY id");
    corrections.Bind(1, id);
    while (corrections.Step()) {
        const std::string op = corrections.Text(2);
        tape.corrections.push_back({ static_cast<std::uint32_t>(corrections.Int(0)), corrections.Text(1),
            op.empty() ? '\0' : op.front(), corrections.Int(3) });
    }
    reader_->Exec("COMMIT");
    return tape;
}

std::optional<TapeSummary> History::Summary(std::int64_t id)
{
    Flush();
    Statement row(reader_->handle(), std::string(kSummaryColumns) + " WHERE id = ?");
    row.Bind(1, id);
    if (!row.Step())
        return std::nullopt;
    return SummaryOf(row);
}

// Summary flushes first, so an End still queued counts before the check. Chunks, conversions,
// notes and corrections go with the row through ON DELETE CASCADE, which works because
// foreign_keys is switched on for the connection.
bool History::DeleteTape(std::int64_t id)
{
    const std::optional<TapeSummary> tape = Summary(id);
    if (!tape || !tape->ended)
        return false;
    Statement remove(reader_->handle(), "DELETE FROM tapes WHERE id = ?");
    remove.Bind(1, id);
    return remove.Run();
}

// DeleteTape reads each tape afresh, so one that was taken up again after the listing is kept and
// not counted.
int History::DeleteAll()
{
    int deleted = 0;
    for (const TapeSummary& tape : Tapes())
        if (tape.ended && DeleteTape(tape.id))
            ++deleted;
    // Erased pages are zeroed (secure_delete); the checkpoint takes the log's copies away too.
    reader_->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return deleted;
}

int History::DeleteOlderThan(int days, std::int64_t now)
{
    int deleted = 0;
    // Widened before multiplying, as 24,856 days of 86,400 seconds already overflow a 32-bit int.
    // With 30 days and now at 10,000,000 the limit is 7,408,000; a tape ended exactly then stays.
    const std::int64_t before = now - static_cast<std::int64_t>(days) * 86400;
    for (const TapeSummary& tape : Tapes())
        if (tape.ended && *tape.ended < before && DeleteTape(tape.id))
            ++deleted;
    return deleted;
}

// Touches no database, so a tape that never gets events leaves no trace.
TapeHandle History::NewTape(std::int64_t started)
{
    auto slot = std::make_shared<StoredTapeSlot>();
    slot->started = started;
    return slot;
}

TapeHandle History::Hold(const StoredTape& tape)
{
    auto slot = std::make_shared<StoredTapeSlot>();
    slot->id = tape.summary.id;
    slot->started = tape.summary.started;
    slot->name = tape.summary.name;
    // The id has to be in the slot before this, because Held skips a slot whose id is 0.
    Resume(slot);
    return slot;
}

void History::Resume(const TapeHandle& tape)
{
    if (writer_)
        writer_->Post(tape, [](HistoryDb& db, StoredTapeSlot& slot) { return Held(db, slot); });
}

// Copies all it needs into the queued record, so the caller may go on changing its events. Here
// from must not exceed the number of codes, or substr throws.
void History::Append(const TapeHandle& tape, const TapeEvents& events, std::size_t from, int lineCount,
    const std::string& display, std::int64_t now)
{
    if (!writer_)
        return;
    AppendWrite append;
    append.codes = events.codes().substr(from);
    // Conversions are in event order: only the newest few are new.
    const auto& conversions = events.conversions();
    // With from = 3 and conversions at events 1, 3 and 4, the search stops at 3, and the last two
    // are copied.
    const auto first = std::ranges::lower_bound(conversions, from, {}, &ConversionEvent::event);
    append.conversions.assign(first, conversions.end());
    append.first = from;
    append.lineCount = lineCount;
    append.display = display;
    append.now = now;
    writer_->PostAppend(tape, std::move(append));
}

// Empty text removes the note. Otherwise the primary key of tape, event and part makes INSERT OR
// REPLACE keep a single note per anchor.
void History::SetNote(const TapeHandle& tape, LineAnchor anchor, const std::string& text)
{
    if (!writer_)
        return;
    writer_->Post(tape, [anchor, text](HistoryDb& db, StoredTapeSlot& slot) {
        if (slot.id == 0 || slot.gone)
            return true;
        Statement write(db.handle(),
            text.empty() ? "DELETE FROM notes WHERE tape = ?1 AND event = ?2 AND part = ?3"
                         : "INSERT OR REPLACE INTO notes (tape, event, part, text) VALUES (?1, ?2, ?3, ?4)");
        write.Bind(1, slot.id.load()).Bind(2, std::int64_t { anchor.event }).Bind(3, std::int64_t { anchor.part });
        // The DELETE has only three parameters; the fourth exists in the INSERT alone.
        if (!text.empty())
            write.Bind(4, text);
        return write.Run();
    });
}

void History::SetName(const TapeHandle& tape, const std::string& name)
{
    if (!writer_)
        return;
    writer_->Post(tape, [name](HistoryDb& db, StoredTapeSlot& slot) {
        // Set before the check for a row, so that a name given to a tape not yet stored is kept in
        // the slot.
        slot.name = name;
        if (slot.id == 0 || slot.gone)
            return true; // the row, when made, takes the name
        Statement write(db.handle(), "UPDATE tapes SET name = ? WHERE id = ?");
        write.Bind(1, name).Bind(2, slot.id.load());
        return write.Run();
    });
}

void History::SetCorrections(
    const TapeHandle& tape, const std::vector<Correction>& corrections, const std::string& display)
{
    if (!writer_)
        return;
    writer_->Post(tape, [corrections, display](HistoryDb& db, StoredTapeSlot& slot) {
        if (slot.id == 0)
            return true;
        // A handful of records: written again whole, in the order they were made.
        Statement clear(db.handle(), "DELETE FROM corrections WHERE tape = ?");
        clear.Bind(1, slot.id.load());
        if (!clear.Run())
            return false;
        Statement add(db.handle(),
            "INSERT INTO corrections (tape, first_event, number, operator, made) VALUES (?1, ?2, ?3, ?4, ?5)");
        for (const Correction& c : corrections) {
            // A statement that has run must be reset before SQLite accepts new bindings.
            add.Reset();
            add.Bind(1, slot.id.load()).Bind(2, std::int64_t { c.firstEvent }).Bind(3, c.number);
            // No operator is stored as empty text, which Load turns back into '\0'. The literal ""
            // matters: a default string_view has a null pointer, which SQLite binds as NULL, and
            // the column is NOT NULL.
            add.Bind(4, c.op == 0 ? std::string_view("") : std::string_view(&c.op, 1)).Bind(5, c.made);
            if (!add.Run())
                return false;
        }
        Statement summary(db.handle(), "UPDATE tapes SET display = ? WHERE id = ?");
        summary.Bind(1, display).Bind(2, slot.id.load());
        return summary.Run();
    });
}

// The slot keeps its id, so Resume can claim the same row again later.
void History::End(const TapeHandle& tape, std::int64_t now)
{
    if (!writer_)
        return;
    writer_->Post(tape, [now](HistoryDb& db, StoredTapeSlot& slot) {
        if (slot.id == 0 || slot.gone)
            return true; // a tape without events is not stored
        Statement end(db.handle(), "UPDATE tapes SET ended = ?, holder_pid = NULL, holder_start = NULL WHERE id = ?");
        end.Bind(1, now).Bind(2, slot.id.load());
        return end.Run();
    });
}

std::int64_t History::IdOf(const TapeHandle& tape)
{
    return tape ? tape->id.load() : 0;
}

// The checkpoint moves pages from the write-ahead log into the main file, whose size would
// otherwise leave them out. Gives -1 when the size cannot be read.
std::int64_t History::CheckpointedSize()
{
    Flush();
    reader_->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    std::error_code error;
    const auto size = std::filesystem::file_size(reader_->file(), error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

std::string IsoLocalTime(std::int64_t seconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local {};
    localtime_r(&time, &local);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    // ISO 8601's extended form writes the offset as +01:00, where %z would give +0100.
    const long offset = local.tm_gmtoff / 60;
    char zone[24];
    // The sign is written apart from the digits because division drops it for offsets under an
    // hour: -30 / 60 is 0. An offset of -12,600 seconds is -210 minutes and gives -03:30.
    std::snprintf(
        zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
    return std::string(text, length) + zone;
}

} // namespace sumwright
