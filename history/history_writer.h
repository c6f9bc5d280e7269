// HistoryWriter: the thread that makes the history's writes, batched into one transaction at a time.
#pragma once

#include "history/history_db.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sumwright {

// What the writer knows of a tape: its row, made with its first events. Only the writer thread
// touches anything but `id`.
struct StoredTapeSlot {
    std::atomic<std::int64_t> id { 0 };
    std::int64_t started = 0;
    std::string name; // kept for the row while it is not made yet
    bool gone = false; // its row was deleted while no program held it: nothing more is written
};

// Keys typed within one batch are one append, however many there are.
struct AppendWrite {
    std::string codes;
    std::vector<ConversionEvent> conversions;
    std::size_t first = 0;
    int lineCount = 0;
    std::string display;
    std::int64_t now = 0;
};

class HistoryWriter {
public:
    using Write = std::function<bool(HistoryDb&, StoredTapeSlot&)>;

    explicit HistoryWriter(std::unique_ptr<HistoryDb> db);
    ~HistoryWriter(); // writes what is queued, then ends the thread

    void Post(const TapeHandle& tape, Write write);
    void PostAppend(const TapeHandle& tape, AppendWrite append);
    void Flush();
    void SetFailureListener(std::function<void(const std::string&)> listener);
    bool failed() const { return failed_; }

private:
    struct Pending {
        TapeHandle tape;
        Write write; // empty for an append
        AppendWrite append;
    };

    void Run();
    bool WriteBatch(std::deque<Pending>& batch);
    void Fail(const std::string& problem);

    std::unique_ptr<HistoryDb> db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Pending> queue_;
    bool writing_ = false;
    bool flushing_ = false;
    bool stopping_ = false;
    std::atomic<bool> failed_ { false };
    std::function<void(const std::string&)> failureListener_;
    std::thread thread_;
};

// The row of a tape whose first events are written now.
bool WriteAppend(HistoryDb& db, StoredTapeSlot& slot, const AppendWrite& append);

} // namespace sumwright
