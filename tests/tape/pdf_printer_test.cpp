// PdfPrinter: which files it writes, what it replaces, and what it says when it cannot write.
#include "tape/memory_list.h"
#include "tape/pdf_printer.h"
#include "tape/tape.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sumwright {
namespace {

namespace fs = std::filesystem;

struct PdfPrinterTest : ::testing::Test {
    TempDir temp;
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
    std::ofstream(old) << std::string(1 << 20, 'x');
    ASSERT_TRUE(pdf.Print(tape, "8", old.string(), err));
    const std::string replaced = FileContent(old);
    EXPECT_EQ(replaced.substr(0, 5), "%PDF-");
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        err.str("");
        EXPECT_FALSE(pdf.Print(tape, "8", c.path, err));
        EXPECT_EQ(err.str().substr(0, c.message.size()), c.message);
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

} // namespace
} // namespace sumwright
