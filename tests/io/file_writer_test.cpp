// FileWriter: what each kind of target becomes, and that a failed write keeps the old file.
#include "io/file_writer.h"
#include "tests/common/full_filesystem.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <future>

namespace sumwright {
namespace {

namespace fs = std::filesystem;

// The result holds the file type as well as the permissions: mask it with 07777 for the
// permissions, or hand it to S_ISCHR and the like. stat follows symlinks, so a link reports its
// target.
mode_t Mode(const fs::path& file)
{
    struct stat status { };
    ::stat(file.c_str(), &status);
    return status.st_mode;
}

// Sorted because directory_iterator promises no order. Hidden entries are listed too, so comparing
// the whole list shows a temporary file left behind under whatever name.
std::vector<std::string> Names(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct FileWriterTest : ::testing::Test {
    TempDir dir;
};

TEST_F(FileWriterTest, a_new_file_is_made_as_any_new_file_is)
{
    // With the mask fixed at 022, a file created with 0666 ends up as 0644, whatever the mask of
    // the user running the test. The mask belongs to the whole process, so it is put back before
    // the ASSERT, which could leave the test early.
    const mode_t old = ::umask(022);
    const auto failure = WriteWholeFile(dir.path() / "tape.txt", "5 +\n");
    ::umask(old);
    ASSERT_EQ(failure, std::nullopt);
    EXPECT_EQ(FileContent(dir.path() / "tape.txt"), "5 +\n");
    EXPECT_EQ(Mode(dir.path() / "tape.txt") & 07777, 0644u);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string> { "tape.txt" });
}

TEST_F(FileWriterTest, a_replaced_file_keeps_its_mode)
{
    // The old content is far longer than the new, so an overwrite that forgot to cut the file
    // would leave a tail of x. Mode 0640 differs from the 0644 a new file gets under the usual
    // mask, so a mode not carried over would show.
    const fs::path file = dir.Write("tape.txt", std::string(100000, 'x'));
    ::chmod(file.c_str(), 0640);
    ASSERT_EQ(WriteWholeFile(file, "new"), std::nullopt);
    EXPECT_EQ(FileContent(file), "new");
    EXPECT_EQ(Mode(file) & 07777, 0640u);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string> { "tape.txt" });
}

TEST_F(FileWriterTest, a_symlink_is_followed_and_stays_a_link)
{
    fs::create_directory(dir.path() / "real");
    const fs::path target = dir.Write("real/tape.txt", "old");
    fs::create_symlink("real/tape.txt", dir.path() / "link");
    // A relative link is resolved from the folder that holds it, so this one leads to
    // real/new.txt, which doesn't exist yet. Writing through it must create that file and not
    // replace the link.
    fs::create_symlink("real/new.txt", dir.path() / "dangling");
    ASSERT_EQ(WriteWholeFile(dir.path() / "link", "through the link"), std::nullopt);
    ASSERT_EQ(WriteWholeFile(dir.path() / "dangling", "made at the end of the link"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling"));
    EXPECT_EQ(FileContent(target), "through the link");
    EXPECT_EQ(FileContent(dir.path() / "real/new.txt"), "made at the end of the link");
    EXPECT_EQ(Names(dir.path() / "real"), (std::vector<std::string> { "new.txt", "tape.txt" }));
}

TEST_F(FileWriterTest, a_target_that_cannot_be_written_fails_with_the_reason_and_makes_nothing)
{
    fs::create_directory(dir.path() / "folder");
    // The link names itself, so resolving it never ends and the system gives up with its own
    // error.
    fs::create_symlink("loop", dir.path() / "loop");
    const struct {
        fs::path target;
        std::string reason;
    } cases[] = {
        { dir.path() / "missing" / "tape.txt", "No such file or directory" },
        { dir.path() / "folder", "Is a directory" },
        { dir.path() / "loop", "Too many levels of symbolic links" },
        { "", "No such file or directory" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(WriteWholeFile(c.target, "x"), c.reason);
    }
    // The folder "missing" was not created on the way, and no temporary file stayed beside the
    // targets.
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string> { "folder", "loop" }));
    EXPECT_TRUE(fs::is_empty(dir.path() / "folder"));
}

TEST_F(FileWriterTest, a_read_only_file_is_refused_and_kept)
{
    // Root passes the permission check, so the refusal can't be seen there.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    const fs::path file = dir.Write("tape.txt", "kept");
    ::chmod(file.c_str(), 0444);
    // Renaming a new file over the old one needs write permission on the folder alone, which the
    // test has. The refusal therefore has to come from the permissions of the file itself.
    EXPECT_EQ(WriteWholeFile(file, "new"), "Permission denied");
    EXPECT_EQ(FileContent(file), "kept");
}

TEST_F(FileWriterTest, a_write_never_committed_leaves_the_old_file_and_no_temporary)
{
    const fs::path file = dir.Write("tape.txt", "kept");
    {
        // The inner scope ends the writer's life without a Commit. Its destructor has to discard
        // what was written before the checks below look at the folder.
        FileWriter writer(file);
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write(std::string(300000, 'n')));
    }
    EXPECT_EQ(FileContent(file), "kept");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string> { "tape.txt" });
}

TEST_F(FileWriterTest, keeping_an_existing_name_leaves_whatever_holds_it)
{
    const fs::path file = dir.Write("file", "mine");
    fs::create_directory(dir.path() / "folder");
    fs::create_symlink("file", dir.path() / "link");
    // The dangling link matters most here: an existence check that follows links would call this
    // name free, yet the link itself holds it.
    fs::create_symlink("nowhere", dir.path() / "dangling");
    const std::vector<std::string> before = Names(dir.path());
    for (const char* name : { "file", "folder", "link", "dangling" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(WriteWholeFile(dir.path() / name, "copy", ExistingFile::Keep), "File exists");
    }
    EXPECT_EQ(FileContent(file), "mine");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling"));
    EXPECT_EQ(Names(dir.path()), before);

    // With the name free, Keep writes as usual, and the new file gets the same 0644 as one made
    // without Keep.
    const mode_t old = ::umask(022);
    const auto failure = WriteWholeFile(dir.path() / "new", "copy", ExistingFile::Keep);
    ::umask(old);
    ASSERT_EQ(failure, std::nullopt);
    EXPECT_EQ(FileContent(dir.path() / "new"), "copy");
    EXPECT_EQ(Mode(dir.path() / "new") & 07777, 0644u);
}

TEST_F(FileWriterTest, a_file_that_appears_while_a_keeping_write_is_under_way_wins)
{
    const fs::path file = dir.path() / "SUMWRGHT.INI";
    FileWriter writer(file, ExistingFile::Keep);
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.Write(std::string(100000, 'c')));
    // The name was free at Open and is taken before Commit. The check for an existing file must
    // therefore hold at the moment of the commit; one made only at Open would overwrite these
    // bytes.
    dir.Write("SUMWRGHT.INI", "[Mine]\n");
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.error(), "File exists");
    EXPECT_EQ(FileContent(file), "[Mine]\n");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string> { "SUMWRGHT.INI" });
}

TEST(FileWriterFull, a_full_disk_fails_the_write_and_the_old_file_keeps_every_byte)
{
    FullFilesystem full;
    if (!full.unavailable().empty())
        GTEST_SKIP() << full.unavailable();
    std::string old;
    // One of each byte value, zero and newline included, so a change to the old content shows
    // whichever byte it touches.
    for (int i = 0; i < 256; ++i)
        old += static_cast<char>(i);
    const fs::path file = full.Write("tape.txt", old);
    // Tried with a single byte and with 1 << 20, that is 1048576 bytes, because a small write may
    // meet the full disk at a later step than a large one.
    for (const std::size_t size : { std::size_t { 1 }, std::size_t { 1 } << 20 }) {
        SCOPED_TRACE(size);
        EXPECT_EQ(WriteWholeFile(file, std::string(size, 'n')), "No space left on device");
        EXPECT_EQ(WriteWholeFile(full.path() / "new.txt", std::string(size, 'n')), "No space left on device");
        EXPECT_EQ(WriteWholeFile(full.path() / "kept.txt", std::string(size, 'n'), ExistingFile::Keep),
            "No space left on device");
        EXPECT_EQ(FileContent(file), old);
        // Neither new.txt nor kept.txt exists after its failed write, not even as an empty file.
        EXPECT_EQ(full.Names(), std::vector<std::string> { "tape.txt" });
    }
}

TEST(FileWriterDevice, a_device_is_written_in_place_and_stays_a_device)
{
    // On Linux /dev/full answers each write with "no space" and /dev/null swallows what it gets.
    // Putting a new file in their place would leave a regular file, which the S_ISCHR checks would
    // catch.
    EXPECT_EQ(WriteWholeFile("/dev/full", "5 +\n"), "No space left on device");
    EXPECT_EQ(WriteWholeFile("/dev/null", std::string(1 << 20, 'n')), std::nullopt);
    EXPECT_TRUE(S_ISCHR(Mode("/dev/full")));
    EXPECT_TRUE(S_ISCHR(Mode("/dev/null")));
}

TEST_F(FileWriterTest, a_fifo_is_written_in_place_and_its_reader_gets_every_byte)
{
    const fs::path fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing waits until someone opens it for reading, so the reader must run
    // on its own thread and start before the write.
    auto reader = std::async(std::launch::async, [&] { return FileContent(fifo); });
    std::string content;
    // The numbers and newlines come to 588890 bytes, more than the 65536 a Linux pipe holds by
    // default, so the write has to go on in step with the reader.
    for (int i = 0; i < 100000; ++i)
        content += std::to_string(i) + '\n';
    EXPECT_EQ(WriteWholeFile(fifo, content), std::nullopt);
    EXPECT_EQ(reader.get(), content);
    EXPECT_TRUE(S_ISFIFO(Mode(fifo)));
    EXPECT_EQ(Names(dir.path()), std::vector<std::string> { "fifo" });
}

} // namespace
} // namespace sumwright
