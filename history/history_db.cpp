// HistoryDb: opening the file safely, WAL, secure_delete, the schema version and its migrations.
#include "history/history_db.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace sumwright {

namespace {

// Each migration takes the schema from its index to the next version; never edit one that shipped.
constexpr std::array<const char*, kSchemaVersion> kMigrations = {
    // 0 -> 1
    "CREATE TABLE tapes ("
    "  id INTEGER PRIMARY KEY,"
    "  started INTEGER NOT NULL,"
    "  ended INTEGER," // null while a program holds it
    "  last_event INTEGER NOT NULL,"
    "  holder_pid INTEGER,"
    "  holder_start INTEGER,"
    "  line_count INTEGER NOT NULL DEFAULT 0,"
    "  display TEXT NOT NULL DEFAULT '',"
    "  name TEXT NOT NULL DEFAULT '');"
    // The events packed: one byte per key, conversions by their event in the table below.
    "CREATE TABLE key_chunks ("
    "  tape INTEGER NOT NULL REFERENCES tapes(id) ON DELETE CASCADE,"
    "  first_event INTEGER NOT NULL,"
    "  codes BLOB NOT NULL,"
    "  PRIMARY KEY (tape, first_event)) WITHOUT ROWID;"
    "CREATE TABLE conversions ("
    "  tape INTEGER NOT NULL REFERENCES tapes(id) ON DELETE CASCADE,"
    "  event INTEGER NOT NULL,"
    "  section TEXT NOT NULL,"
    "  from_name TEXT NOT NULL,"
    "  from_factor TEXT NOT NULL,"
    "  to_name TEXT NOT NULL,"
    "  to_factor TEXT NOT NULL,"
    "  PRIMARY KEY (tape, event)) WITHOUT ROWID;"
    "CREATE TABLE notes ("
    "  tape INTEGER NOT NULL REFERENCES tapes(id) ON DELETE CASCADE,"
    "  event INTEGER NOT NULL,"
    "  part INTEGER NOT NULL,"
    "  text TEXT NOT NULL,"
    "  PRIMARY KEY (tape, event, part)) WITHOUT ROWID;"
    // A correction of an entry: the entry's first event, the new number and operator, when made.
    "CREATE TABLE corrections ("
    "  id INTEGER PRIMARY KEY,"
    "  tape INTEGER NOT NULL REFERENCES tapes(id) ON DELETE CASCADE,"
    "  first_event INTEGER NOT NULL,"
    "  number TEXT NOT NULL,"
    "  operator TEXT NOT NULL,"
    "  made INTEGER NOT NULL);"
    "CREATE INDEX corrections_of_tape ON corrections (tape, first_event);",
};

// Writes may wait this long for another program's transaction.
constexpr int kBusyMilliseconds = 5000;
constexpr int kRetryMilliseconds = 20;

// The file is made here, 0600, before SQLite opens it: SQLite gives its -wal and -shm files the
// database's mode. False when it could not be made.
bool MakePrivateFile(const std::filesystem::path& file, std::string& problem)
{
    std::error_code error;
    const std::filesystem::path dir = file.parent_path();
    if (!std::filesystem::exists(dir, error)) {
        // Each folder made is 0700; folders already there keep their modes.
        std::filesystem::path made;
        for (const auto& part : dir) {
            made /= part;
            if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
                problem = "cannot create " + made.string() + ": " + std::strerror(errno);
                return false;
            }
        }
    }
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return true;
        problem = "cannot create " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    fchmod(fd, 0600);
    close(fd);
    return true;
}

// Writing needs the file and its folder, where the -wal and -shm files go.
bool Writable(const std::filesystem::path& file)
{
    return access(file.c_str(), W_OK) == 0 && access(file.parent_path().c_str(), W_OK) == 0;
}

// A file on a disk nobody can write to is read as immutable: without that, SQLite would need to
// make a -shm file beside it. Its path is written as a URI, every byte outside the plain ones escaped.
std::string ImmutableUri(const std::filesystem::path& file)
{
    std::string uri = "file:";
    for (const char c : file.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri.push_back(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            uri += hex;
        }
    }
    return uri + "?immutable=1";
}

} // namespace

Statement::Statement(sqlite3* db, std::string_view sql)
{
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
        failed_ = true;
}

Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

Statement& Statement::Bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(statement_, index, value);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text)
{
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes)
{
    sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindNull(int index)
{
    sqlite3_bind_null(statement_, index);
    return *this;
}

bool Statement::Step()
{
    if (failed_ || statement_ == nullptr)
        return false;
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    failed_ = result != SQLITE_DONE;
    return false;
}

bool Statement::Run()
{
    while (Step()) { }
    return !failed_;
}

void Statement::Reset()
{
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::int64_t Statement::Int(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

std::string Statement::Text(int column) const
{
    const void* bytes = sqlite3_column_blob(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes == nullptr ? std::string()
                            : std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

HistoryDb::HistoryDb(sqlite3* db, std::filesystem::path file)
    : db_(db)
    , file_(std::move(file))
{
}

HistoryDb::~HistoryDb()
{
    sqlite3_close_v2(db_);
}

std::unique_ptr<HistoryDb> HistoryDb::Open(
    const std::filesystem::path& file, HistoryMode mode, std::string& problem, bool& busy)
{
    std::error_code error;
    if (mode == HistoryMode::Read && !std::filesystem::exists(file, error))
        return nullptr;
    if (mode == HistoryMode::Write && !MakePrivateFile(file, problem))
        return nullptr;
    const bool writable = Writable(file);
    if (mode == HistoryMode::Write && !writable) {
        problem = file.string() + " is read-only: " + std::strerror(errno);
        return nullptr;
    }
    int flags = (mode == HistoryMode::Read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    std::string name = file.string();
    if (mode == HistoryMode::Read && !writable) {
        name = ImmutableUri(file);
        flags |= SQLITE_OPEN_URI;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        problem = "cannot open " + file.string() + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<HistoryDb> opened(new HistoryDb(db, file));
    if (!opened->Prepare(mode, problem)) {
        busy = (sqlite3_errcode(db) & 0xFF) == SQLITE_BUSY;
        return nullptr;
    }
    return opened;
}

std::unique_ptr<HistoryDb> HistoryDb::OpenWaiting(
    const std::filesystem::path& file, HistoryMode mode, std::string& problem)
{
    // Two programs starting together may both set up a new file. SQLite refuses at once, without
    // the busy timeout, where waiting could deadlock (both switching the journal to WAL), so the
    // whole opening is tried again for as long as a busy write would wait.
    for (int tries = kBusyMilliseconds / kRetryMilliseconds;; --tries) {
        bool busy = false;
        std::unique_ptr<HistoryDb> opened = Open(file, mode, problem, busy);
        if (opened != nullptr || !busy || tries == 0)
            return opened;
        std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMilliseconds));
    }
}

bool HistoryDb::Prepare(HistoryMode mode, std::string& problem)
{
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    sqlite3_extended_result_codes(db_, 1);
    const std::string where = file_.string();
    // Read first: a file that is not a database fails here, before anything could write to it.
    const std::optional<Schema> schema = ReadSchema();
    if (!schema) {
        problem = where + " cannot be read as a history: " + Error();
        return false;
    }
    const int found = schema->version;
    if (found > kSchemaVersion) {
        problem = where + " was written by a newer Sumwright (history version " + std::to_string(found)
            + "); it is left as it is";
        return false;
    }
    if (!Exec("PRAGMA foreign_keys = ON")) {
        problem = where + ": " + Error();
        return false;
    }
    if (mode == HistoryMode::Read) {
        // A file made but never written holds no tapes yet; a reader has nothing to migrate.
        if (found < kSchemaVersion)
            return false;
        return true;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        problem = where + " is read-only";
        return false;
    }
    // Version 0 is a new, empty file; a file with tables of its own is somebody else's, and is
    // refused before the journal mode could change a byte of it.
    if (found == 0 && schema->tables != 0) {
        problem = where + " is not a Sumwright history; it is left as it is";
        return false;
    }
    std::string journal;
    {
        Statement wal(db_, "PRAGMA journal_mode = WAL");
        if (!wal.Step()) {
            problem = where + ": " + Error();
            return false;
        }
        journal = wal.Text(0);
    }
    if (journal != "wal")
        problem = where + ": the history uses a rollback journal, as WAL cannot be had here";
    if (!Exec("PRAGMA secure_delete = ON") || !Exec("PRAGMA synchronous = NORMAL")) {
        problem = where + ": " + Error();
        return false;
    }
    return found == kSchemaVersion || Migrate(found, problem);
}

bool HistoryDb::Migrate(int from, std::string& problem)
{
    const std::string where = file_.string();
    if (!Exec("BEGIN IMMEDIATE")) {
        problem = where + ": " + Error();
        return false;
    }
    // Read again under the lock: another program may have migrated it meanwhile.
    const std::optional<Schema> schema = ReadSchema();
    if (!schema) {
        problem = where + ": " + Error();
        Exec("ROLLBACK");
        return false;
    }
    from = schema->version;
    if (from == 0) {
        if (schema->tables != 0) {
            problem = where + " is not a Sumwright history; it is left as it is";
            Exec("ROLLBACK");
            return false;
        }
    }
    for (int v = from; v < kSchemaVersion; ++v) {
        if (!Exec(kMigrations[static_cast<std::size_t>(v)])) {
            problem = where + ": " + Error();
            Exec("ROLLBACK");
            return false;
        }
    }
    if (!Exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str()) || !Exec("COMMIT")) {
        problem = where + ": " + Error();
        Exec("ROLLBACK");
        return false;
    }
    return true;
}

std::optional<HistoryDb::Schema> HistoryDb::ReadSchema()
{
    // One statement, so both are read from the same moment: another program may be migrating.
    Statement schema(
        db_, "SELECT (SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_master)");
    if (!schema.Step())
        return std::nullopt;
    return Schema { static_cast<int>(schema.Int(0)), schema.Int(1) };
}

bool HistoryDb::Exec(const char* sql)
{
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string HistoryDb::Error() const
{
    return sqlite3_errmsg(db_);
}

} // namespace sumwright
