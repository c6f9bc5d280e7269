// Hostile configuration files read from disk: no crash or hang, and whatever can be read is shown.
#include "convert/config_file.h"
#include "convert/list_config.h"
#include "convert/unit_record.h"
#include "core/number_text.h"
#include "tests/common/hostile_configs.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace sumwright {
namespace {

using namespace hostile;

// The file written to disk and read back as the program reads it, and its whole listing.
struct ReadBack {
    ConfigFile config;
    std::string listing;
};

// Throws when the file cannot be read, because a function that returns a value cannot use ASSERT;
// GoogleTest reports the exception as a failure of the calling test.
ReadBack Read(const std::string& content)
{
    TempDir dir;
    auto config = ReadConfigFile(dir.Write("SUMWRGHT.INI", content));
    if (!config)
        throw std::runtime_error("the file could not be read back");
    std::ostringstream out;
    // The listing has to be made before the return statement moves the configuration out.
    PrintConfig(*config, out);
    return { std::move(*config), out.str() };
}

// Compares names exactly, case included, unlike the lookups of ReadValue and ListKeys.
bool Lists(const ConfigFile& config, std::string_view section)
{
    const std::vector<std::string> sections = config.ListSections();
    return std::ranges::find(sections, section) != sections.end();
}

TEST(HostileConfig, random_binary_keeps_the_section_hidden_in_it)
{
    const ReadBack file = Read(RandomBinary());
    EXPECT_TRUE(Lists(file.config, "Known"));
    EXPECT_EQ(file.config.ReadValue("Known", "Unit"), "2.5");
    // Searching for the three parts as one string also proves that the key follows its heading
    // directly and that no other key comes between them.
    EXPECT_NE(file.listing.find("[Known]\nUnit=2.5\n"), std::string::npos);
}

TEST(HostileConfig, nul_bytes_end_names_and_values_and_the_rest_is_read)
{
    // The whole listing is compared, so a stray section or key left over from the bytes after a
    // NUL would fail as well.
    EXPECT_EQ(Read(NulBytes()).listing, "[Length]\nInch=0.0254\nFoot=0.3048\n[Weight]\nPound=0.45359237\n");
}

TEST(HostileConfig, a_fifty_megabyte_file_is_read_whole)
{
    const std::string content = BigFile();
    // Checks the generator first, so that a file which has shrunk cannot pass as the big one.
    ASSERT_GE(content.size(), 50u * kMegabyte);
    const ReadBack file = Read(content);
    const std::vector<std::string> sections = file.config.ListSections();
    // Fatal, since front() and back() below are undefined on an empty list.
    ASSERT_EQ(sections.size(), static_cast<std::size_t>(kBigFileSections));
    EXPECT_EQ(sections.back(), "Category " + std::to_string(kBigFileSections - 1));
    for (const std::string& section : { sections.front(), sections.back() }) {
        const std::vector<std::string> keys = file.config.ListKeys(section);
        ASSERT_EQ(keys.size(), static_cast<std::size_t>(kBigFileUnits));
        // The substr drops "Category " and leaves the number, so "Category 999" gives "Unit 1299
        // of category 999". The 1299 is written out and has to change along with kBigFileUnits.
        EXPECT_EQ(keys.back(), "Unit 1299 of category " + section.substr(std::string_view("Category ").size()));
    }
    // The lower-case names show that lookup ignores case, though the lists keep the file's
    // spelling. The value comes back as written, with its zeros and exponent.
    EXPECT_EQ(file.config.ReadValue("category 999", "unit 1299 of category 999"), "0.10294700E1");
}

TEST(HostileConfig, a_hundred_thousand_sections_are_all_listed)
{
    const ReadBack file = Read(ManySections());
    const std::vector<std::string> sections = file.config.ListSections();
    ASSERT_EQ(sections.size(), static_cast<std::size_t>(kManySections));
    // First, middle and last. The value equals the section's own number, so a lookup that lands in
    // the wrong section shows up.
    for (const int s : { 0, kManySections / 2, kManySections - 1 }) {
        const std::string name = "Section " + std::to_string(s);
        EXPECT_EQ(sections[static_cast<std::size_t>(s)], name);
        EXPECT_EQ(file.config.ReadValue(name, "Unit"), std::to_string(s));
    }
}

TEST(HostileConfig, megabyte_lines_are_kept_whole_and_the_lines_after_them_read)
{
    const ReadBack file = Read(MegabyteLines());
    // Parentheses matter here: braces would make a short string out of the two values taken as
    // characters.
    const std::string lineOf(kMegabyte, 'x');
    // An exact list, so part of a long line taken for a heading of its own would fail.
    EXPECT_EQ(file.config.ListSections(), (std::vector<std::string> { "Long", lineOf }));
    EXPECT_EQ(file.config.ListKeys("Long"),
        (std::vector<std::string> { "value", "after value", "after comment", "after plain" }));
    EXPECT_EQ(file.config.ReadValue("Long", "value"), lineOf);
    EXPECT_EQ(file.config.ReadValue("Long", "after plain"), "3");
    EXPECT_EQ(file.config.ReadValue(lineOf, "Unit"), "4");
}

TEST(HostileConfig, ten_thousand_units_load_in_file_order)
{
    const ReadBack file = Read(ManyUnits());
    const std::vector<UnitRecord> units = LoadUnits(file.config, "Many");
    ASSERT_EQ(units.size(), static_cast<std::size_t>(kManyUnits));
    for (std::size_t u = 0; u < units.size(); ++u) {
        // Fatal, so one misplaced unit stops the loop instead of producing thousands of follow-on
        // failures.
        ASSERT_EQ(units[u].unitName, "Unit " + std::to_string(u));
        ASSERT_EQ(units[u].factorText, std::to_string(u));
    }
    // Compares addresses: FindUnit returns a pointer into the vector it was given, so the result
    // is good only while that vector lives unchanged.
    EXPECT_EQ(FindUnit(units, "Unit 9999"), &units.back());
}

TEST(HostileConfig, ten_thousand_character_names_are_listed_and_found_whole)
{
    const ReadBack file = Read(LongNames());
    EXPECT_EQ(file.config.ListSections(), std::vector<std::string> { LongName('s') });
    // Looked up in the other case but expected in the file's spelling, so case is ignored over the
    // full length of the name.
    EXPECT_EQ(file.config.ListKeys(LongName('S')), std::vector<std::string> { LongName('u') });
    EXPECT_EQ(file.config.ReadValue(LongName('s'), LongName('U')), "2");
}

TEST(HostileConfig, ten_thousand_digit_factors_are_kept_whole_and_read_as_numbers)
{
    const ReadBack file = Read(LongFactors());
    const std::string third = file.config.ReadValue("Digits", "Third");
    // The length is checked on the text, because ParseNumber counts just the first nineteen
    // significant digits and would not notice a cut after them.
    EXPECT_EQ(third.size(), kLongFactorDigits + 2);
    // EXPECT_NEAR compares as double, where neighbours of 1/3 lie about 5.6e-17 apart, so this
    // tolerance demands the same double.
    EXPECT_NEAR(ParseNumber(third), 1.0L / 3.0L, 1e-18L);
    EXPECT_EQ(ParseNumber(file.config.ReadValue("Digits", "Two")), 2.0L);
    EXPECT_EQ(file.config.ReadValue("Digits", "One"), "1");
}

TEST(HostileConfig, unbalanced_brackets_and_quotes_are_read_by_the_dialect)
{
    // Quotes are ordinary characters here, paired or not: Ounce keeps both of its own and Stone's
    // value is a lone quote. Extra brackets stay part of the section name, as in Len[gth].
    EXPECT_EQ(Read(UnbalancedBracketsAndQuotes()).listing,
        "[Len[gth]]\n\"Foot=0.3048\n'Yard\"=0.9144\nMile=\"1609.344\nLeague='4828.032\"\n[Weight]]]\n"
        "Pound=0.45359237\nOunce='0.028'\n[\"Quoted\"]\nStone=\"\n");
}

} // namespace
} // namespace sumwright
