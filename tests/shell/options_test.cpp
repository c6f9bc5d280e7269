// The command line's options.
#include "shell/options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sumwright {
namespace {

TEST(ParseOptions, reads_every_option)
{
    std::ostringstream err;
    // The file is a separate argument, so its space needs no quoting; the form with "=" is tried
    // below.
    const auto o = ParseOptions({ "--batch", "--config", "/tmp/a b.ini", "--list-config" }, err);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->batch);
    EXPECT_TRUE(o->listConfig);
    EXPECT_EQ(o->configFile, "/tmp/a b.ini");
    EXPECT_EQ(ParseOptions({ "--config=x.ini" }, err)->configFile, "x.ini");
}

TEST(ParseOptions, csv_is_the_terminal_mode_with_a_csv_report)
{
    std::ostringstream err;
    const auto o = ParseOptions({ "--csv" }, err);
    ASSERT_TRUE(o);
    // --csv switches batch on by itself, but batch alone doesn't ask for CSV.
    EXPECT_TRUE(o->batch);
    EXPECT_TRUE(o->csv);
    EXPECT_FALSE(ParseOptions({ "--batch" }, err)->csv);
}

TEST(ParseOptions, reads_the_history_options)
{
    std::ostringstream err;
    // --history and --no-history contradict each other, yet both are recorded: the parser reports
    // what was given and leaves the choice to its caller.
    const auto o = ParseOptions({ "--batch", "--history", "--reopen=12", "--no-history", "--tapes", "--forget" }, err);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->history);
    EXPECT_TRUE(o->noHistory);
    EXPECT_TRUE(o->reopen);
    EXPECT_EQ(o->reopenId, 12);
    EXPECT_TRUE(o->listTapes);
    EXPECT_TRUE(o->forget);
    // Without a number the wish to reopen is still set, and the empty id tells it apart from
    // "--reopen=12".
    const auto last = ParseOptions({ "--reopen" }, err);
    EXPECT_TRUE(last->reopen);
    EXPECT_EQ(last->reopenId, std::nullopt);
    EXPECT_EQ(ParseOptions({ "--delete-tape=3" }, err)->deleteTape, 3);
    // An id must be a whole number from 1 up with nothing after it, so zero, a minus sign, an
    // empty value and "1x" make the parse fail.
    for (const char* bad :
        { "--reopen=", "--reopen=x", "--reopen=0", "--reopen=-2", "--delete-tape=", "--delete-tape=1x" })
        EXPECT_FALSE(ParseOptions({ bad }, err)) << bad;
}

TEST(ParseOptions, refuses_unknown_and_incomplete_options)
{
    std::ostringstream err;
    EXPECT_FALSE(ParseOptions({ "--frobnicate" }, err));
    // As the last argument, --config has no value to take.
    EXPECT_FALSE(ParseOptions({ "--config" }, err));
    EXPECT_NE(err.str().find("--frobnicate"), std::string::npos);
}

} // namespace
} // namespace sumwright
