// HistoryWriter: a queue the user interface fills without waiting, emptied by one thread per batch.
#include "history/history_writer.h"

#include "history/process_holder.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>

namespace sumwright {

namespace {

// Writes queued within this time go into one transaction; well inside the second a committed
// line may take to reach the file.
constexpr auto kBatchDelay = std::chrono::milliseconds(250);
// Keys are packed into blobs of at most this many bytes; the last one grows until it is full.
constexpr std::size_t kChunkBytes = 16384;

// Makes the tape's row just before its first codes are written, so a tape with no appended events
// gets no row from here. The row names this process as holder by pid and start time.
bool MakeRow(HistoryDb& db, StoredTapeSlot& slot, const AppendWrite& append)
{
    const Holder holder = ThisProcess();
    Statement insert(db.handle(),
        "INSERT INTO tapes (started, last_event, holder_pid, holder_start, line_count, display, name)"
        " VALUES (?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, slot.started).Bind(2, append.now).Bind(3, holder.pid).Bind(4, holder.start);
    insert.Bind(5, std::int64_t { append.lineCount }).Bind(6, append.display).Bind(7, slot.name);
    if (!insert.Run())
        return false;
    // SQLite keeps the last rowid per connection, so it has to be read before anything else is
    // inserted on this one. From here on a nonzero id keeps WriteAppend from making a second row.
    slot.id = sqlite3_last_insert_rowid(db.handle());
    return true;
}

// Stores the codes from event `first` on: the tape's last chunk is topped up, then new rows take
// the rest. With a chunk of 16380 bytes starting at 0 and ten codes at first = 16380, four fill
// the chunk and six open a row with first_event 16384.
bool AppendCodes(HistoryDb& db, std::int64_t tape, std::string_view codes, std::size_t first)
{
    Statement last(
        db.handle(), "SELECT first_event, codes FROM key_chunks WHERE tape = ? ORDER BY first_event DESC LIMIT 1");
    last.Bind(1, tape);
    if (last.Step()) {
        const auto start = static_cast<std::size_t>(last.Int(0));
        std::string chunk = last.Text(1);
        // A chunk may grow only when the new codes follow it without a gap, since a code's event
        // number is its chunk's first_event plus its place in the chunk.
        if (start + chunk.size() == first && chunk.size() < kChunkBytes) {
            const std::size_t take = std::min(kChunkBytes - chunk.size(), codes.size());
            chunk.append(codes.substr(0, take));
            Statement update(db.handle(), "UPDATE key_chunks SET codes = ? WHERE tape = ? AND first_event = ?");
            update.BindBlob(1, chunk).Bind(2, tape).Bind(3, static_cast<std::int64_t>(start));
            if (!update.Run())
                return false;
            codes.remove_prefix(take);
            first += take;
        }
    }
    Statement insert(db.handle(), "INSERT INTO key_chunks (tape, first_event, codes) VALUES (?, ?, ?)");
    while (!codes.empty()) {
        const std::size_t take = std::min(kChunkBytes, codes.size());
        insert.Bind(1, tape).Bind(2, static_cast<std::int64_t>(first)).BindBlob(3, codes.substr(0, take));
        if (!insert.Run())
            return false;
        // SQLite takes no new bindings on a stepped statement until it is reset.
        insert.Reset();
        codes.remove_prefix(take);
        first += take;
    }
    return true;
}

} // namespace

bool WriteAppend(HistoryDb& db, StoredTapeSlot& slot, const AppendWrite& append)
{
    // Skipping a deleted tape counts as success, because false would roll back the whole batch,
    // other tapes' writes included.
    if (slot.gone)
        return true;
    if (slot.id == 0 && !MakeRow(db, slot, append))
        return false;
    const std::int64_t tape = slot.id;
    if (!AppendCodes(db, tape, append.codes, append.first))
        return false;
    Statement conversion(db.handle(),
        "INSERT INTO conversions (tape, event, section, from_name, from_factor, to_name, to_factor)"
        " VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const ConversionEvent& c : append.conversions) {
        conversion.Bind(1, tape).Bind(2, std::int64_t { c.event }).Bind(3, c.section).Bind(4, c.fromName);
        conversion.Bind(5, c.fromFactor).Bind(6, c.toName).Bind(7, c.toFactor);
        if (!conversion.Run())
            return false;
        conversion.Reset();
    }
    Statement summary(db.handle(), "UPDATE tapes SET line_count = ?, display = ?, last_event = ? WHERE id = ?");
    summary.Bind(1, std::int64_t { append.lineCount }).Bind(2, append.display).Bind(3, append.now).Bind(4, tape);
    return summary.Run();
}

// `thread_` is the last member declared, so the mutex, the conditions and the flags that Run uses
// exist before the thread starts.
HistoryWriter::HistoryWriter(std::unique_ptr<HistoryDb> db)
    : db_(std::move(db))
    , thread_([this] { Run(); })
{
}

HistoryWriter::~HistoryWriter()
{
    {
        // The flag is set under the mutex so that the writer cannot check it, miss the change and
        // then sleep through the notification.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void HistoryWriter::SetFailureListener(std::function<void(const std::string&)> listener)
{
    const std::lock_guard lock(mutex_);
    failureListener_ = std::move(listener);
}

void HistoryWriter::Post(const TapeHandle& tape, Write write)
{
    if (failed_)
        return;
    const std::lock_guard lock(mutex_);
    queue_.push_back({ tape, std::move(write), {} });
    wake_.notify_one();
}

void HistoryWriter::PostAppend(const TapeHandle& tape, AppendWrite append)
{
    if (failed_)
        return;
    const std::lock_guard lock(mutex_);
    // Only the newest queued item can take the append. Looking further back would move these codes
    // ahead of a write posted in between.
    if (!queue_.empty()) {
        Pending& last = queue_.back();
        // The codes must also continue exactly: an append with first = 10 and three codes accepts
        // only one with first = 13.
        if (!last.write && last.tape == tape && last.append.first + last.append.codes.size() == append.first) {
            last.append.codes += append.codes;
            std::ranges::move(append.conversions, std::back_inserter(last.append.conversions));
            // Line count, display and time describe the tape after its newest event, so the later
            // values replace the earlier ones.
            last.append.lineCount = append.lineCount;
            last.append.display = std::move(append.display);
            last.append.now = append.now;
            return; // the writer was woken by the first of them
        }
    }
    queue_.push_back({ tape, {}, std::move(append) });
    wake_.notify_one();
}

// Blocks until the queue is empty and no batch is in progress, also when the writes failed, so
// callers learn of success from failed(). It must not be called on the writer thread, from a Write
// or the failure listener, since `writing_` stays true until they return.
void HistoryWriter::Flush()
{
    std::unique_lock lock(mutex_);
    flushing_ = true;
    wake_.notify_all();
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
    flushing_ = false;
}

void HistoryWriter::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // The wait ends with an empty queue only when stopping, so whatever was queued before the
        // destructor ran still gets its batch.
        if (queue_.empty())
            return; // stopping, and nothing left to write
        // Let more writes gather, unless someone is waiting for them.
        wake_.wait_for(lock, kBatchDelay, [this] { return stopping_ || flushing_; });
        std::deque<Pending> batch;
        // Taking the whole queue lets the mutex go during the slow database work; writes posted
        // meanwhile form the next batch.
        batch.swap(queue_);
        // Set before the mutex is released, or Flush would see an empty queue and return while the
        // batch is still being written.
        writing_ = true;
        lock.unlock();
        // After a failure batches are still taken and dropped, so Flush and the destructor do not
        // wait forever.
        if (!failed_)
            WriteBatch(batch);
        // Destroys the writes and what they captured outside the mutex, and before Flush can
        // return.
        batch.clear();
        lock.lock();
        writing_ = false;
        idle_.notify_all();
    }
}

bool HistoryWriter::WriteBatch(std::deque<Pending>& batch)
{
    HistoryDb& db = *db_;
    // IMMEDIATE takes the write lock at the start, so a database locked by another connection
    // shows here and not halfway through the batch.
    if (!db.Exec("BEGIN IMMEDIATE")) {
        Fail(db.file().string() + ": " + db.Error());
        return false;
    }
    for (const Pending& pending : batch) {
        const bool written
            = pending.write ? pending.write(db, *pending.tape) : WriteAppend(db, *pending.tape, pending.append);
        if (!written) {
            // The message is copied first because ROLLBACK replaces the connection's last error.
            const std::string problem = db.file().string() + ": " + db.Error();
            db.Exec("ROLLBACK");
            Fail(problem);
            return false;
        }
    }
    if (!db.Exec("COMMIT")) {
        const std::string problem = db.file().string() + ": " + db.Error();
        db.Exec("ROLLBACK");
        Fail(problem);
        return false;
    }
    return true;
}

void HistoryWriter::Fail(const std::string& problem)
{
    // The exchange lets only the first failure through, so the listener is called at most once.
    if (failed_.exchange(true))
        return;
    // The listener is copied under the mutex and called without it, on the writer thread, so it
    // can call SetFailureListener without a deadlock.
    std::function<void(const std::string&)> listener;
    {
        const std::lock_guard lock(mutex_);
        listener = failureListener_;
    }
    if (listener)
        listener(problem);
}

} // namespace sumwright
