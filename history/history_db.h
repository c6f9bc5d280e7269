// HistoryDb: one SQLite connection to the history file, its schema and its statements.
#pragma once

#include "history/history.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace sumwright {

inline constexpr int kSchemaVersion = 1;

// A prepared statement; binds count from 1, columns from 0.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view text);
    Statement& BindBlob(int index, std::string_view bytes);
    Statement& BindNull(int index);
    // True while there is a row; false at the end or on an error (see HistoryDb::Failed).
    bool Step();
    // Runs to the end; false on an error.
    bool Run();
    void Reset();

    bool IsNull(int column) const;
    std::int64_t Int(int column) const;
    std::string Text(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    bool failed_ = false;
};

class HistoryDb {
public:
    // Opens `file` and brings its schema to the current version (Write), or checks it can be read
    // (Read). Null, with the reason in `problem`, when it cannot; the file is left as it was.
    static std::unique_ptr<HistoryDb> OpenWaiting(
        const std::filesystem::path& file, HistoryMode mode, std::string& problem);
    ~HistoryDb();
    HistoryDb(const HistoryDb&) = delete;
    HistoryDb& operator=(const HistoryDb&) = delete;

    sqlite3* handle() const { return db_; }
    const std::filesystem::path& file() const { return file_; }
    bool Exec(const char* sql);
    // The last error, as SQLite words it.
    std::string Error() const;

private:
    HistoryDb(sqlite3* db, std::filesystem::path file);
    // `busy` tells a refusal because another program holds the file from any other failure.
    static std::unique_ptr<HistoryDb> Open(
        const std::filesystem::path& file, HistoryMode mode, std::string& problem, bool& busy);
    bool Prepare(HistoryMode mode, std::string& problem);
    bool Migrate(int from, std::string& problem);
    struct Schema {
        int version;
        std::int64_t tables;
    };
    std::optional<Schema> ReadSchema();

    sqlite3* db_;
    std::filesystem::path file_;
};

} // namespace sumwright
