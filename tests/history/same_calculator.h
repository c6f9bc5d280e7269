// ExpectSameCalculator: two calculators hold the same tape list, display and registers, bit for bit.
#pragma once

#include "core/memory_calculator.h"
#include "tests/history/session_calculator.h"

#include <gtest/gtest.h>

#include <string_view>

namespace sumwright {

// Compares what two calculators show, then the kind of each tape line, then the registers that
// decide how the next key acts. Differences are reported under the given name.
inline void ExpectSameCalculator(const MemoryCalculator& replayed, const MemoryCalculator& live, std::string_view name)
{
    EXPECT_EQ(replayed.Items(), live.Items()) << name;
    EXPECT_EQ(replayed.display.Text(), live.display.Text()) << name;
    EXPECT_EQ(replayed.list.Selection(), live.list.Selection()) << name;
    // Stops here when the counts differ, so the loop does not ask the shorter tape for a missing
    // line.
    ASSERT_EQ(replayed.tape.lineCount(), live.tape.lineCount()) << name;
    for (int i = 0; i < live.tape.lineCount(); ++i)
        EXPECT_EQ(replayed.tape.lineKind(i), live.tape.lineKind(i)) << name << " line " << i;
    const CalcState& a = replayed.state;
    const CalcState& b = live.state;
    // Compared by bits, since totals that differ slightly can show the same text.
    EXPECT_TRUE(SameBits(a.total, b.total)) << name;
    EXPECT_EQ(a.entryText, b.entryText) << name;
    EXPECT_EQ(a.pointEntered, b.pointEntered) << name;
    EXPECT_EQ(a.decimalsTyped, b.decimalsTyped) << name;
    EXPECT_EQ(a.precision, b.precision) << name;
    EXPECT_EQ(a.startNewEntry, b.startNewEntry) << name;
    EXPECT_EQ(a.currentKey, b.currentKey) << name;
    EXPECT_EQ(a.pendingOp, b.pendingOp) << name;
    EXPECT_EQ(a.totalText, b.totalText) << name;
}

} // namespace sumwright
