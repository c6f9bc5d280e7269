// PdfPrinter: which files it writes, what it replaces, and what it says when it cannot write.
#include "tape/memory_list.h"
#include "tape/pdf_printer.h"
#include "tape/tape.h"
#include "tests/common/full_filesystem.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

namespace sumwright {
namespace {

namespace fs = std::filesystem;

// Prints a two-line tape to real paths and checks the result Print returns, the bytes that arrive
// and the text on the error stream. Each test gets its own directory, tape and stream from the
// fixture. The paths cover new and existing files, unusable names, a full filesystem, a device and
// a fifo.
struct PdfPrinterTest : ::testing::Test {
    TempDir temp;
    // Refers to the path inside temp, so temp must be declared before it.
    const fs::path& dir = temp.path();
    MemoryList list;
    Tape tape { list };
    PdfPrinter pdf;
    std::ostringstream err;

    void SetUp() override
    {
        tape.TapeWrite("5", ' ', true);
        tape.TapeWrite("3", '+', true);
    }
};

TEST_F(PdfPrinterTest, writes_a_pdf_whatever_the_name_and_replaces_an_old_file)
{
    const fs::path plain = dir / "tape";
    ASSERT_TRUE(pdf.Print(tape, "8", plain.string(), err));
    EXPECT_EQ(FileContent(plain).substr(0, 5), "%PDF-");

    const fs::path old = dir / "old.pdf";
    // The unnamed stream closes at the end of the statement, so the whole megabyte is in the file
    // before Print runs.
    std::ofstream(old) << std::string(1 << 20, 'x');
    ASSERT_TRUE(pdf.Print(tape, "8", old.string(), err));
    const std::string replaced = FileContent(old);
    EXPECT_EQ(replaced.substr(0, 5), "%PDF-");
    // A run of x here would mean that bytes of the old file survived behind the new document.
    EXPECT_EQ(replaced.find("xxxx"), std::string::npos);
    EXPECT_EQ(err.str(), "");
}

TEST_F(PdfPrinterTest, a_file_that_cannot_be_written_fails_with_the_reason)
{
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        { (dir / "missing" / "x.pdf").string(), "cannot write " + (dir / "missing" / "x.pdf").string() + ": " },
        { dir.string(), "cannot write " + dir.string() + ": " },
        { "", "cannot write: no file name given" },
        // The name comes from the input; the message quotes it without its control bytes.
        { (dir / "gone\x1b[2J" / "x.pdf").string(),
            "cannot write " + dir.string() + "/gone\\x1B[2J/x.pdf: No such file or directory\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The stream gathers text across cases; without this reset the comparison would start at
        // the first case's message.
        err.str("");
        EXPECT_FALSE(pdf.Print(tape, "8", c.path, err));
        // Only the start is compared, so a row ending in a colon and a blank leaves the system's
        // reason open.
        EXPECT_EQ(err.str().substr(0, c.message.size()), c.message);
    }
    // A missing parent directory is reported and not created.
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(PdfPrinterTest, a_full_disk_fails_and_the_old_file_keeps_every_byte)
{
    FullFilesystem full;
    if (!full.unavailable().empty())
        GTEST_SKIP() << full.unavailable();
    const std::string old = "%PDF-1.4 the tape printed before\n";
    const fs::path file = full.Write("tape.pdf", old);
    EXPECT_FALSE(pdf.Print(tape, "8", file.string(), err));
    EXPECT_EQ(err.str(), "cannot write " + file.string() + ": No space left on device\n");
    EXPECT_EQ(FileContent(file), old);
    // The failed attempt leaves no partial or temporary file beside the old one.
    EXPECT_EQ(full.Names(), std::vector<std::string> { "tape.pdf" });
}

TEST_F(PdfPrinterTest, a_device_or_fifo_is_written_in_place_and_stays_what_it_was)
{
    // This device can be opened, but each write to it fails for lack of space, so the error comes
    // from writing.
    EXPECT_FALSE(pdf.Print(tape, "8", "/dev/full", err));
    EXPECT_EQ(err.str(), "cannot write /dev/full: No space left on device\n");
    struct stat status { };
    ASSERT_EQ(::stat("/dev/full", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));

    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a fifo for writing waits for a reader, so the reader needs its own thread. A
    // deferred task would start only at get(), after Print had already blocked.
    auto reader = std::async(std::launch::async, [&] { return FileContent(fifo); });
    err.str("");
    EXPECT_TRUE(pdf.Print(tape, "8", fifo.string(), err)) << err.str();
    const std::string received = reader.get();
    EXPECT_EQ(received.substr(0, 5), "%PDF-");
    // The closing marker shows that the document came through to its end.
    EXPECT_EQ(received.substr(received.size() - 6), "%%EOF\n");
    ASSERT_EQ(::stat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    // The fifo is still the only entry, so no side file was left in the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
}

} // namespace
} // namespace sumwright
