// Reading SUMWRGHT.INI from disk: the dialect's rules, the three lookups and unreadable files.
#include "convert/config_file.h"
#include "convert/list_config.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace sumwright {
namespace {

using namespace std::string_literals;

// The file as the lookups see it: every listed section and, under it, every listed key with the
// value reading it gives.
std::string Dump(const ConfigFile& config)
{
    // The whole comparison goes through PrintConfig, so a case passes only if listing the names
    // and reading their values agree with each other.
    std::ostringstream out;
    PrintConfig(config, out);
    return out.str();
}

// The name doubles as the fixture's file name, so it must be usable as one. The contents are
// std::string rather than char pointers because one case holds NUL bytes, which the s suffix on
// its literal keeps.
struct DialectCase {
    const char* name;
    std::string file;
    std::string seen;
};

// Each case writes real bytes, reads them back and compares the printed form, in which names are
// trimmed, line ends are a plain newline and a section without keys still prints its header.
TEST(ConfigFile, reads_every_rule_of_the_dialect)
{
    // Listing and reading differ on repeats: k=1 then K=2 lists both spellings, but each lookup
    // finds the first match whatever its case, so both print 1. In the quotes case, blanks outside
    // the quotes go first and then one pair, so ' pad ' keeps its inner blanks, ""q"" keeps one
    // pair, and a lone quote mark stays because it has no partner.
    const DialectCase cases[] = {
        { "file_order_is_kept_unsorted", "[B]\nz=1\na=2\n[A]\nm=3\n", "[B]\nz=1\na=2\n[A]\nm=3\n" },
        { "lf_crlf_and_cr_mix_and_last_line_needs_no_end", "[S]\r\na=1\rb=2\nc=3\r\n\r\nd=4",
            "[S]\na=1\nb=2\nc=3\nd=4\n" },
        { "blanks_are_trimmed_around_names_and_values_but_kept_inside", " \t[ S \x1A]\v\n\f a b \t= \x1A 1 2 \r\n",
            "[S]\na b=1 2\n" },
        { "section_name_ends_at_the_last_bracket", "[a]b] tail\nk=1\n", "[a]b]\nk=1\n" },
        { "bracket_line_without_close_is_an_ordinary_line", "[S]\n[x=1\n[y\n", "[S]\n[x=1\n" },
        { "empty_section_names_are_not_listed_and_own_their_keys", "[S]\na=1\n[]\nb=2\n[ ]\nc=3\n", "[S]\na=1\n" },
        { "only_a_leading_semicolon_comments", "[S]\n;c=1\n  ; d=2\n#e=3\nf=a;b\n", "[S]\n#e=3\nf=a;b\n" },
        { "the_first_equals_splits", "[S]\nk=a=b\n", "[S]\nk=a=b\n" },
        { "lines_without_equals_and_blank_names_are_no_keys", "[S]\nno equals\n=5\n \t=6\nk=\n", "[S]\nk=\n" },
        { "repeated_key_is_listed_each_time_with_its_first_value", "[S]\nk=1\nK=2\n", "[S]\nk=1\nK=1\n" },
        { "repeated_section_is_listed_each_time_with_its_first_units", "[S]\na=1\n[T]\nt=2\n[s]\nb=3\n",
            "[S]\na=1\n[T]\nt=2\n[s]\na=1\n" },
        { "lines_above_the_first_section_are_never_found", "a=1\n[S]\nb=2\n", "[S]\nb=2\n" },
        { "one_pair_of_matching_outer_quotes_goes",
            "[S]\na=\"x y\"\nb='z'\nc=\"\nd=\"mixed'\ne= ' pad ' \nf=\"\"\ng=\"\"q\"\"\nh=a\"b\"\n",
            "[S]\na=x y\nb=z\nc=\"\nd=\"mixed'\ne= pad \nf=\ng=\"q\"\nh=a\"b\"\n" },
        { "key_names_keep_their_quotes", "[S]\n\"k\"=1\n", "[S]\n\"k\"=1\n" },
        { "empty_and_blank_values_read_as_empty", "[S]\nk=\nl=  \t\n", "[S]\nk=\nl=\n" },
        { "byte_order_mark_is_skipped", "\xEF\xBB\xBF[S]\nk=1\n", "[S]\nk=1\n" },
        { "nul_ends_the_name_or_value_it_stands_in", "[S\0x]\nk \0ey=1\0 2\nn=\0\n"s, "[S]\nk=1\nn=\n" },
        { "case_folding_is_ascii_only", "[\xC3\x84]\na=1\n[\xC3\xA4]\nb=2\n", "[\xC3\x84]\na=1\n[\xC3\xA4]\nb=2\n" },
        { "section_without_keys_lists_none", "[Empty]\n; nothing\n[S]\nk=1\n", "[Empty]\n[S]\nk=1\n" },
        { "empty_file", "", "" },
        { "comments_only", "; one\n;two\n", "" },
    };
    TempDir dir;
    for (const DialectCase& c : cases) {
        const auto config = ReadConfigFile(dir.Write(c.name, c.file));
        // Must stop the test here, since the next line dereferences the result.
        ASSERT_TRUE(config) << c.name;
        EXPECT_EQ(Dump(*config), c.seen) << c.name;
    }
}

// A missing section, a missing key and a line without an equals sign all read as the default,
// which is the text 1 unless the caller passes another.
TEST(ConfigFile, lookups_ignore_ascii_case_and_fall_back_to_the_default)
{
    const ConfigFile config = ConfigFile::Parse("[Length]\nInch=0.0254\nno key here\n[Empty]\n");
    EXPECT_EQ(config.ReadValue("LENGTH", "inch"), "0.0254");
    // The section is found whatever its case, but the key comes back in the file's own spelling.
    EXPECT_EQ(config.ListKeys("length"), std::vector<std::string> { "Inch" });
    EXPECT_EQ(config.ReadValue("Length", "Foot"), "1");
    EXPECT_EQ(config.ReadValue("Length", "no key here"), "1");
    EXPECT_EQ(config.ReadValue("Width", "Inch"), "1");
    // A default given by the caller comes back as it is, so the blank is not trimmed as a value
    // from the file would be.
    EXPECT_EQ(config.ReadValue("Width", "Inch", " "), " ");
    EXPECT_TRUE(config.ListKeys("Width").empty());
    EXPECT_TRUE(config.ListKeys("Empty").empty());
}

// No number is interpreted at this stage. ConvertTotal does that later, where 1/3 counts as 1 and
// 0x10 as 0, so the text has to arrive there unchanged.
TEST(ConfigFile, values_are_kept_as_text_for_the_conversion_to_read)
{
    const ConfigFile config = ConfigFile::Parse("[S]\nsci=2.54E-2\nfraction=1/3\nhex=0x10\nword=abc\n");
    EXPECT_EQ(config.ReadValue("S", "sci"), "2.54E-2");
    EXPECT_EQ(config.ReadValue("S", "fraction"), "1/3");
    EXPECT_EQ(config.ReadValue("S", "hex"), "0x10");
    EXPECT_EQ(config.ReadValue("S", "word"), "abc");
}

TEST(ConfigFile, names_values_and_lists_are_never_cut)
{
    // One name of 300 characters serves as both section and key, so a length limit on either would
    // show.
    const std::string longName(300, 'n');
    const std::string longValue = "0." + std::string(200, '3');
    std::string file = "[" + longName + "]\n" + longName + "=" + longValue + "\n[Many]\n";
    for (int i = 0; i < 2000; ++i)
        file += "Unit number " + std::to_string(i) + "=" + std::to_string(i) + "\n";

    TempDir dir;
    const auto config = ReadConfigFile(dir.Write("long.ini", file));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->ListSections(), (std::vector<std::string> { longName, "Many" }));
    EXPECT_EQ(config->ListKeys(longName), std::vector<std::string> { longName });
    EXPECT_EQ(config->ReadValue(longName, longName), longValue);

    const std::vector<std::string> keys = config->ListKeys("Many");
    ASSERT_EQ(keys.size(), 2000u); // far more than 4096 bytes of names
    EXPECT_EQ(keys.front(), "Unit number 0");
    EXPECT_EQ(keys.back(), "Unit number 1999");
    // The last of 2000 keys, asked for in another case, shows that the lookup also reaches the far
    // end of a long section.
    EXPECT_EQ(config->ReadValue("Many", "unit NUMBER 1999"), "1999");
}

TEST(ConfigFile, a_missing_or_unreadable_file_cannot_be_read)
{
    TempDir dir;
    EXPECT_FALSE(ReadConfigFile(dir.path() / "missing.ini"));
    EXPECT_FALSE(ReadConfigFile(dir.path())); // a directory opens, but does not read
    EXPECT_FALSE(ReadConfigFile(""));
    // An empty file counts as read and has no sections, which callers can tell apart from a file
    // that gave no result.
    const auto empty = ReadConfigFile(dir.Write("empty.ini", ""));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->ListSections().empty());
}

// The source says which kinds of file are accepted. The same path can therefore appear twice with
// different reasons, as /dev/zero does.
struct UnreadableCase {
    const char* name;
    std::filesystem::path file;
    ConfigSource source;
    const char* problem;
};

// ReadConfig returns either a config or the reason there is none, and the reasons are compared
// word for word because they are shown to the user.
TEST(ConfigFile, a_file_that_cannot_be_read_says_why)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder.ini");
    // The target gone.ini is never created, so the link itself exists while following it fails.
    // That has to give another reason than a path with nothing there.
    std::filesystem::create_symlink(dir.path() / "gone.ini", dir.path() / "dangling.ini");
    // Sparse: the size alone refuses it, and the boundary itself is still read.
    std::filesystem::resize_file(dir.Write("over.ini", ""), kConfigSizeLimit + 1);
    // Growing the file fills it with NUL bytes up to exactly the limit. They form one long last
    // line without an equals sign, so the dump further down still shows just k=1.
    std::filesystem::resize_file(dir.Write("limit.ini", "[S]\nk=1\n"), kConfigSizeLimit);
    // A failure here has to end the test, or the fifo case would go on to meet a missing file
    // instead of a fifo.
    ASSERT_EQ(mkfifo((dir.path() / "fifo.ini").c_str(), 0600), 0);
    // /dev/zero reports no useful size, so with AnyFile the limit can only be noticed while
    // reading. With RegularFileOnly the kind of file decides before any content matters.
    const UnreadableCase cases[] = {
        { "missing", dir.path() / "missing.ini", ConfigSource::AnyFile, "it does not exist" },
        { "directory", dir.path() / "folder.ini", ConfigSource::AnyFile, "it is a directory" },
        { "dangling_link", dir.path() / "dangling.ini", ConfigSource::AnyFile,
            "it is a symbolic link to a file that does not exist" },
        { "utf16_little_endian", dir.Write("le.ini", "\xFF\xFE[\0S\0]\0"s), ConfigSource::AnyFile,
            "it is in UTF-16, an encoding the program does not read; save it as UTF-8" },
        { "utf16_big_endian", dir.Write("be.ini", "\xFE\xFF\0[\0S\0]"s), ConfigSource::AnyFile,
            "it is in UTF-16, an encoding the program does not read; save it as UTF-8" },
        { "larger_than_the_limit", dir.path() / "over.ini", ConfigSource::AnyFile, "it is larger than 64 MiB" },
        { "growing_without_end", "/dev/zero", ConfigSource::AnyFile, "it is larger than 64 MiB" },
        { "window_reads_no_device", "/dev/zero", ConfigSource::RegularFileOnly, "it is not a regular file" },
        // Opened without waiting for a writer that never comes.
        { "window_reads_no_fifo", dir.path() / "fifo.ini", ConfigSource::RegularFileOnly, "it is not a regular file" },
    };
    for (const UnreadableCase& c : cases) {
        const ConfigRead read = ReadConfig(c.file, c.source);
        EXPECT_FALSE(read.config) << c.name;
        EXPECT_EQ(read.problem, c.problem) << c.name;
    }
    const ConfigRead limit = ReadConfig(dir.path() / "limit.ini");
    ASSERT_TRUE(limit.config) << limit.problem;
    EXPECT_EQ(Dump(*limit.config), "[S]\nk=1\n");
}

// A pipe has no size and no name of its own, and it is accepted when ReadConfig is called without
// a source.
TEST(ConfigFile, the_terminal_mode_reads_a_pipe)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string text = "[Pipe]\nUnit=2\n";
    // The few bytes fit in the pipe's buffer, so the write finishes although nobody is reading
    // yet.
    ASSERT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    // The reader sees the end of the data only once every write end is closed. Left open, it would
    // make ReadConfig wait forever.
    close(fds[1]);
    // The path names the descriptor that is already open, so fds[0] must stay open until the read
    // is done.
    const ConfigRead read = ReadConfig("/dev/fd/" + std::to_string(fds[0]));
    close(fds[0]);
    ASSERT_TRUE(read.config) << read.problem;
    EXPECT_EQ(Dump(*read.config), text);
}

// The listing goes to the first stream with status 0, the complaint to the second with status 1,
// and the other stream stays empty in both cases.
TEST(ListConfig, prints_the_file_or_says_it_cannot_be_read)
{
    TempDir dir;
    std::ostringstream out, err;
    EXPECT_EQ(ListConfig(dir.Write("c.ini", "[Speed]\nKnot = '0.5144' \n"), out, err), 0);
    EXPECT_EQ(out.str(), "[Speed]\nKnot=0.5144\n");
    EXPECT_EQ(err.str(), "");

    std::ostringstream out2, err2;
    EXPECT_EQ(ListConfig(dir.path() / "missing.ini", out2, err2), 1);
    EXPECT_EQ(out2.str(), "");
    // Only the end of the message is matched, because the directory in front of the file name
    // differs on every run.
    EXPECT_NE(err2.str().find("missing.ini cannot be read: it does not exist\n"), std::string::npos);
}

} // namespace
} // namespace sumwright
