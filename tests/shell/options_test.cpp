// The command line's options.
#include "shell/options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sumwright {
namespace {

TEST(ParseOptions, reads_every_option)
{
    std::ostringstream err;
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
    EXPECT_TRUE(o->batch);
    EXPECT_TRUE(o->csv);
    EXPECT_FALSE(ParseOptions({ "--batch" }, err)->csv);
}

TEST(ParseOptions, refuses_unknown_and_incomplete_options)
{
    std::ostringstream err;
    EXPECT_FALSE(ParseOptions({ "--frobnicate" }, err));
    EXPECT_FALSE(ParseOptions({ "--config" }, err));
    EXPECT_NE(err.str().find("--frobnicate"), std::string::npos);
}

} // namespace
} // namespace sumwright
