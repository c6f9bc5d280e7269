// LineStore keeps lines in order through appends, inserts and erases anywhere.
#include "tape/line_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sumwright {
namespace {

// Copies a store out by index, so that one comparison checks the count, order and text of its
// lines after a run of edits.
std::vector<std::string> All(const LineStore& s)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size(); ++i)
        out.emplace_back(s[i]);
    return out;
}

TEST(LineStore, keeps_order_through_edits_anywhere)
{
    LineStore s;
    s.push_back("alpha");
    s.push_back("");
    s.push_back("gamma");
    s.insert(1, "beta");
    s.insert(0, "start");
    // Five lines are stored by now, so an index of 99 lies past the end and the line is appended.
    s.insert(99, "end");
    EXPECT_EQ(All(s), (std::vector<std::string> { "start", "alpha", "beta", "", "gamma", "end" }));
    s.erase(0);
    // Indexes have moved up after the first erase, so 2 is now the empty line.
    s.erase(2);
    s.pop_back();
    EXPECT_EQ(All(s), (std::vector<std::string> { "alpha", "beta", "gamma" }));
    s.erase(2);
    s.push_back("delta");
    EXPECT_EQ(All(s), (std::vector<std::string> { "alpha", "beta", "delta" }));
    s.clear();
    EXPECT_TRUE(s.empty());
}

} // namespace
} // namespace sumwright
