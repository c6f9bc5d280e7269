// History: tapes stored and read back, file modes, damaged and foreign files, crashes, two programs.
#include "history/history.h"
#include "history/replay.h"
#include "history/state_location.h"
#include "tests/common/temp_dir.h"
#include "tests/history/session_calculator.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

namespace sumwright {
namespace {

// Runs the tape history against real SQLite files in a temporary folder. The fixture opens the
// history at a fixed path, and a calculator attached to it has its keys recorded; detaching with a
// null history ends the tape, and the tests then read it back through summaries, a full load or a
// reopen. Tests that need a crash, a second program or a disk of their own fork a child, which
// reports back through its exit status alone.
unsigned Mode(const std::filesystem::path& path)
{
    // Zeroed, so that a path that cannot be examined gives mode 0 and matches none of the expected
    // modes.
    struct stat info { };
    stat(path.c_str(), &info);
    // Drops the file type bits and keeps the nine permission bits: 0100600 becomes 0600.
    return info.st_mode & 0777;
}

// Runs `scenario` in a child with mounts of its own, so that a small or read-only file system made
// there vanishes with it; the child's exit status, or -1 when it cannot have its own mounts (not
// privileged to), in which case a non-root user's file modes do the job instead.
template <typename Scenario> int InOwnMounts(const std::filesystem::path& at, Scenario scenario)
{
    // The child works on a copy of the memory, so whatever the scenario assigns, such as the
    // fixture's file path, stays unchanged in the parent.
    const pid_t child = fork();
    if (child == 0) {
        // A new mount namespace alone may still share its mount events with the old one. Marking
        // everything private from the root down keeps the mounts made below from showing up
        // outside.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            _exit(100);
        std::filesystem::create_directories(at);
        // The small size lets a scenario fill the disk quickly.
        if (mount("tmpfs", at.c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0)
            _exit(100);
        // _exit ends the child here; returning would run the rest of the test program a second
        // time and destroy the copied fixture.
        _exit(scenario());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status, so it gets 99, which no scenario returns.
    if (!WIFEXITED(status))
        return 99;
    // 100 is reserved for missing privileges. A scenario may return it as well, as the read-only
    // one does when its remount is refused.
    return WEXITSTATUS(status) == 100 ? -1 : WEXITSTATUS(status);
}

// A new fixture is made for each test, so each starts with an empty folder and with the clock at
// 1000.
struct HistoryTest : ::testing::Test {
    std::unique_ptr<History> Open(HistoryMode mode = HistoryMode::Write)
    {
        std::string problem;
        auto history = History::Open(file, mode, problem);
        EXPECT_TRUE(history != nullptr) << problem;
        return history;
    }
    // Expects the open to fail and hands back the message for the caller to search.
    std::string Problem(HistoryMode mode = HistoryMode::Write)
    {
        std::string problem;
        EXPECT_EQ(History::Open(file, mode, problem), nullptr);
        return problem;
    }
    // Types `script` into a fresh calculator recording into the history, then ends the tape.
    void Store(std::string_view script)
    {
        auto history = Open();
        // The first call starts its clock at 1100, the next at 1200, so the tapes end in a known
        // order. The calculator is declared after the history and therefore destroyed before it.
        SessionCalculator calculator(clock += 100);
        calculator.session.AttachHistory(history.get());
        RunScript(calculator.engine, script);
        calculator.session.AttachHistory(nullptr);
    }

    std::int64_t clock = 1000; // each calculator's clock starts later than the last one's
    TempDir dir;
    // Built from dir, which must stay declared above it. Neither folder exists at first, so
    // opening for writing has to create both.
    std::filesystem::path file = dir.path() / "state" / "deeper" / kHistoryFileName;
};

TEST_F(HistoryTest, a_tape_is_stored_whole_and_replays_to_what_was_typed)
{
    auto history = Open();
    SessionCalculator live;
    live.session.AttachHistory(history.get());
    // Gives five lines: 12.50, 4.25 +, the total, the conversion's header and the converted total.
    // The 2 is still being typed and is not a line yet, but it is among the events and on the
    // display.
    RunScript(live.engine, "12.50+4.25={Length|Foot=0.3048|Metre=1}*2");
    ASSERT_EQ(live.session.SetNote(1, "lunch"), std::nullopt);
    live.session.SetName("Tuesday");
    history->Flush();

    const std::vector<TapeSummary> tapes = history->Tapes();
    ASSERT_EQ(tapes.size(), 1u);
    EXPECT_EQ(tapes[0].id, live.session.storedId());
    EXPECT_EQ(tapes[0].lineCount, 5);
    EXPECT_EQ(tapes[0].display, live.display.Text());
    EXPECT_EQ(tapes[0].name, "Tuesday");
    EXPECT_FALSE(tapes[0].ended) << "held by this program";

    const std::optional<StoredTape> stored = history->Load(tapes[0].id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->events.codes(), live.session.document().events().codes());
    ASSERT_EQ(stored->events.conversions().size(), 1u);
    EXPECT_EQ(stored->events.conversions()[0].fromFactor, "0.3048");
    // Notes are stored under the anchor of their line, not under the line number.
    EXPECT_EQ(stored->notes.at(live.session.document().AnchorOf(1)), "lunch");
    MemoryCalculator replayed;
    Replay(stored->events, replayed.engine);
    EXPECT_EQ(replayed.Items(), live.Items());
    EXPECT_EQ(replayed.display.Text(), live.display.Text());
}

TEST_F(HistoryTest, the_folder_is_0700_and_the_database_and_its_log_0600)
{
    Store("5+3=");
    EXPECT_EQ(Mode(dir.path() / "state"), 0700u);
    EXPECT_EQ(Mode(file.parent_path()), 0700u);
    EXPECT_EQ(Mode(file), 0600u);
    // SQLite removes the -wal and -shm files when the last connection closes, so a history is kept
    // open while their modes are read.
    auto history = Open();
    SessionCalculator calculator;
    calculator.session.AttachHistory(history.get());
    RunScript(calculator.engine, "1+");
    history->Flush();
    for (const char* suffix : { "-wal", "-shm" }) {
        const std::filesystem::path log = file.string() + suffix;
        ASSERT_TRUE(std::filesystem::exists(log)) << suffix;
        EXPECT_EQ(Mode(log), 0600u) << suffix;
    }
}

TEST_F(HistoryTest, a_tape_without_events_is_not_stored)
{
    // Opening for writing still creates the database, so the read below finds a file with no tapes
    // in it.
    Store("");
    Store("CC");
    EXPECT_TRUE(Open(HistoryMode::Read)->Tapes().empty());
}

TEST_F(HistoryTest, reading_a_missing_history_creates_nothing)
{
    std::string problem;
    EXPECT_EQ(History::Open(file, HistoryMode::Read, problem), nullptr);
    // A null history with an empty message means there is nothing yet, as opposed to a file that
    // could not be used.
    EXPECT_EQ(problem, "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "state"));
}

TEST_F(HistoryTest, damaged_newer_and_foreign_files_are_refused_and_left_untouched)
{
    std::filesystem::create_directories(file.parent_path());
    struct Case {
        const char* name;
        std::string content;
        const char* says;
    };
    std::string newer;
    {
        sqlite3* db = nullptr;
        const std::filesystem::path made = dir.path() / "newer.sqlite3";
        sqlite3_open(made.c_str(), &db);
        // The high user_version is what marks this file as newer. The foreign database below
        // leaves it at 0 and has only an unrelated table.
        sqlite3_exec(db, "CREATE TABLE future (x); PRAGMA user_version = 99;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        newer = FileContent(made);
    }
    std::string foreign;
    {
        sqlite3* db = nullptr;
        const std::filesystem::path made = dir.path() / "foreign.sqlite3";
        sqlite3_open(made.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE accounts (x);", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        foreign = FileContent(made);
    }
    const Case cases[] = {
        { "garbage", std::string(4096, '\x5a'), "cannot be read" },
        { "a damaged header", "SQLite format 3" + std::string(1, '\0') + std::string(2000, '\xff'), "cannot be read" },
        { "a newer schema", newer, "newer" },
        { "another program's database", foreign, "not a Sumwright history" },
    };
    // Each file is tried in both modes, and its bytes are compared afterwards to show that even an
    // open for writing changed nothing.
    for (const Case& c : cases) {
        {
            // The stream is a temporary that closes at the end of the statement, so the whole
            // content is written before the file is opened below.
            std::ofstream(file, std::ios::binary) << c.content;
        }
        for (const HistoryMode mode : { HistoryMode::Write, HistoryMode::Read }) {
            if (mode == HistoryMode::Read && std::string_view(c.name) == "another program's database")
                continue; // a reader finds no tapes in it, and says nothing
            EXPECT_NE(Problem(mode).find(c.says), std::string::npos) << c.name;
        }
        // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
        EXPECT_TRUE(FileContent(file) == c.content) << c.name;
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal")) << c.name;
    }
}

TEST_F(HistoryTest, a_history_on_a_read_only_disk_is_refused_for_writing_and_still_read)
{
    const std::filesystem::path disk = dir.path() / "disk";
    const int status = InOwnMounts(disk, [&] {
        file = disk / kHistoryFileName;
        // The tape has to be stored while the disk can still be written; only then is it remounted
        // read-only.
        Store("5+3=");
        if (mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return 100;
        const std::string before = FileContent(file);
        std::string problem;
        // Each failing step returns its own number, which tells the parent which one it was.
        if (History::Open(file, HistoryMode::Write, problem) != nullptr
            || problem.find("read-only") == std::string::npos)
            return 1;
        if (FileContent(file) != before)
            return 2;
        const auto reader = History::Open(file, HistoryMode::Read, problem);
        return reader != nullptr && reader->Tapes().size() == 1 ? 0 : 3;
    });
    if (status == -1)
        GTEST_SKIP() << "no mounts of its own; the file-mode test covers it";
    EXPECT_EQ(status, 0);
}

TEST_F(HistoryTest, a_full_disk_is_reported_once_and_the_file_kept)
{
    const std::filesystem::path disk = dir.path() / "disk";
    const int status = InOwnMounts(disk, [&] {
        file = disk / kHistoryFileName;
        auto history = Open();
        // Atomic, so the count holds even if the listener is called from another thread.
        std::atomic<int> failures = 0;
        history->SetFailureListener([&failures](const std::string&) { ++failures; });
        SessionCalculator calculator;
        calculator.session.AttachHistory(history.get());
        // Each round adds a note of 500 bytes, so notes alone would fill 256 KiB after about 525
        // rounds. The bound of 20000 only keeps the loop finite if no failure is ever reported.
        for (int i = 0; i < 20000 && !history->failed(); ++i) {
            calculator.Press("1+");
            calculator.session.SetNote(calculator.tape.lineCount(), std::string(500, 'n'));
            if (i % 50 == 0)
                history->Flush();
        }
        // More typing after the failure must not report it again, which is why the count has to be
        // exactly 1.
        calculator.Press("2+");
        history->Flush();
        calculator.session.AttachHistory(nullptr);
        history.reset();
        if (failures != 1)
            return 1;
        std::string problem;
        const auto reader = History::Open(file, HistoryMode::Read, problem);
        return reader != nullptr && !reader->Tapes().empty() ? 0 : 2;
    });
    if (status == -1)
        GTEST_SKIP() << "no mounts of its own to fill";
    EXPECT_EQ(status, 0);
}

TEST_F(HistoryTest, a_read_only_history_is_refused_for_writing_and_still_read)
{
    // File modes do not stop root, so the open for writing would succeed.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes through file modes; the read-only disk test covers it";
    Store("5+3=");
    const std::string before = FileContent(file);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_NE(Problem().find("read-only"), std::string::npos);
    EXPECT_EQ(FileContent(file), before);
    EXPECT_EQ(Open(HistoryMode::Read)->Tapes().size(), 1u);
}

TEST_F(HistoryTest, reopen_takes_the_most_recently_ended_tape_and_continues_its_row)
{
    Store("1+1=");
    Store("2+2=");
    auto history = Open();
    SessionCalculator calculator(clock += 100);
    calculator.session.AttachHistory(history.get());
    RunScript(calculator.engine, "7+");
    ASSERT_EQ(calculator.session.ReopenLast(), std::nullopt);
    EXPECT_EQ(calculator.display.Text(), "4");
    const std::int64_t second = calculator.session.storedId();
    // The reopened tape shows 4, so this makes it 7 and brings it to five lines: 2, 2 +, 4 =, 3 +
    // and 7 =. The other tape also shows 7, so the ids and line counts below tell them apart.
    RunScript(calculator.engine, "+3=");
    // Twice swaps back: the tape of 7 ended when the second was reopened.
    ASSERT_EQ(calculator.session.ReopenLast(), std::nullopt);
    EXPECT_EQ(calculator.display.Text(), "7");
    history->Flush();

    const std::vector<TapeSummary> tapes = history->Tapes();
    ASSERT_EQ(tapes.size(), 3u);
    EXPECT_EQ(tapes[1].id, second);
    EXPECT_EQ(tapes[1].lineCount, 5);
    EXPECT_EQ(tapes[1].display, "7");
    EXPECT_TRUE(tapes[1].ended);
    EXPECT_FALSE(tapes[2].ended);
    EXPECT_NE(calculator.session.Reopen(tapes[2].id), std::nullopt) << "the current tape";
    EXPECT_NE(calculator.session.Reopen(99), std::nullopt);
}

TEST_F(HistoryTest, a_tape_whose_program_died_counts_as_ended_at_its_last_event)
{
    const pid_t child = fork();
    if (child == 0) {
        std::string problem;
        auto history = History::Open(file, HistoryMode::Write, problem);
        MemoryCalculator calculator;
        // The clock stands still at 5000, which makes the time of the last event, and so the
        // expected end, exact.
        TapeSession session(calculator.engine, [] { return std::int64_t { 5000 }; });
        session.AttachHistory(history.get());
        calculator.Press("5+3=");
        history->Flush();
        _exit(0); // as a crash: the tape is never ended
    }
    int status = 0;
    waitpid(child, &status, 0);
    auto history = Open();
    const std::vector<TapeSummary> tapes = history->Tapes();
    ASSERT_EQ(tapes.size(), 1u);
    EXPECT_EQ(tapes[0].ended, std::optional<std::int64_t>(5000));
    EXPECT_EQ(history->LastReopenable(std::nullopt), tapes[0].id);
}

TEST_F(HistoryTest, two_programs_writing_at_once_each_keep_their_own_tapes)
{
    constexpr int kKeys = 3000;
    std::vector<pid_t> children;
    for (int p = 0; p < 2; ++p) {
        const pid_t child = fork();
        if (child == 0) {
            std::string problem;
            // Opened after the fork, because an SQLite connection must not be carried into a child
            // process.
            auto history = History::Open(file, HistoryMode::Write, problem);
            if (!history) {
                std::fprintf(stderr, "%s\n", problem.c_str());
                _exit(2);
            }
            SessionCalculator calculator;
            calculator.session.AttachHistory(history.get());
            // 1000 rounds of "1+", each adding one line, give the line count checked below.
            for (int i = 0; i < kKeys / 3; ++i)
                calculator.Press("1+");
            // Detaching ends the tape; the flush comes before failed() is asked, so that late
            // writes count too.
            calculator.session.AttachHistory(nullptr);
            history->Flush();
            _exit(history->failed() ? 3 : 0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const std::vector<TapeSummary> tapes = Open(HistoryMode::Read)->Tapes();
    ASSERT_EQ(tapes.size(), 2u);
    for (const TapeSummary& tape : tapes) {
        EXPECT_EQ(tape.lineCount, kKeys / 3);
        EXPECT_TRUE(tape.ended);
    }
}

TEST_F(HistoryTest, deleting_spares_tapes_a_running_program_holds)
{
    Store("1+");
    Store("2+");
    auto history = Open();
    SessionCalculator calculator;
    calculator.session.AttachHistory(history.get());
    RunScript(calculator.engine, "3+");
    history->Flush();
    // The two stored tapes have ids 1 and 2. After tape 1 is deleted, DeleteAll can remove only
    // tape 2, hence its result of 1.
    const std::int64_t held = calculator.session.storedId();
    EXPECT_FALSE(history->DeleteTape(held));
    EXPECT_TRUE(history->DeleteTape(1));
    EXPECT_FALSE(history->DeleteTape(1));
    EXPECT_EQ(history->DeleteAll(), 1);
    const std::vector<TapeSummary> tapes = history->Tapes();
    ASSERT_EQ(tapes.size(), 1u);
    EXPECT_EQ(tapes[0].id, held);
}

// The Clear ends the tape, so another connection may delete it. Undo then brings it back on
// screen, where typing and notes still work but store nothing and count as no failure. The next
// Clear starts a new tape, which is stored again.
TEST_F(HistoryTest, a_cleared_tape_deleted_meanwhile_comes_back_on_screen_and_stays_deleted)
{
    auto history = Open();
    SessionCalculator calculator;
    calculator.session.AttachHistory(history.get());
    RunScript(calculator.engine, "5+3=C");
    history->Flush();
    EXPECT_EQ(Open()->DeleteAll(), 1); // another program's --forget
    ASSERT_TRUE(calculator.session.Undo());
    RunScript(calculator.engine, "+1=");
    ASSERT_EQ(calculator.session.SetNote(1, "kept on screen"), std::nullopt);
    EXPECT_EQ(calculator.display.Text(), "9");
    EXPECT_TRUE(history->Tapes().empty());
    EXPECT_FALSE(history->failed());
    RunScript(calculator.engine, "C7+");
    EXPECT_EQ(history->Tapes().size(), 1u);
}

TEST_F(HistoryTest, retention_deletes_tapes_that_ended_before_it)
{
    Store("1+"); // ended at about 1100 seconds
    auto history = Open();
    // One day is 86400 seconds, so the limit falls at 1090 here and spares the tape, and at 1110
    // in the next call, which deletes it.
    EXPECT_EQ(history->DeleteOlderThan(1, 1100 + 86400 - 10), 0);
    EXPECT_EQ(history->DeleteOlderThan(1, 1100 + 86400 + 10), 1);
    EXPECT_TRUE(history->Tapes().empty());
}

TEST(StateLocation, follows_the_environment)
{
    // The first value is used as it stands, the second gets the program's folder added, and the
    // third the full path below a home folder. A relative second value is passed over, and with
    // none set the path is empty.
    EXPECT_EQ(StateDirectory({ "/s", "/x", "/h" }), "/s");
    EXPECT_EQ(StateDirectory({ std::nullopt, "/x", "/h" }), "/x/sumwright");
    EXPECT_EQ(StateDirectory({ std::nullopt, "relative", "/h" }), "/h/.local/state/sumwright");
    EXPECT_EQ(HistoryPath({ std::nullopt, std::nullopt, std::nullopt }), "");
    EXPECT_EQ(HistoryPath({ "/s", std::nullopt, std::nullopt }), "/s/history.sqlite3");
}

TEST(IsoLocalTime, has_the_offset_with_a_colon)
{
    const std::string text = IsoLocalTime(0);
    // 19 characters of date and time, a sign, and an offset such as 02:00 make 25. Only the shape
    // is checked, since the value depends on the local time zone.
    ASSERT_EQ(text.size(), 25u) << text;
    EXPECT_EQ(text[22], ':');
    EXPECT_TRUE(text[19] == '+' || text[19] == '-');
}

} // namespace
} // namespace sumwright
