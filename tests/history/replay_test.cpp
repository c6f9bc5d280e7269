// Replay: a tape made again from its events equals the tape as it was typed, bit for bit.
#include "history/replay.h"
#include "tests/history/same_calculator.h"
#include "tests/history/session_calculator.h"

#include <gtest/gtest.h>

namespace sumwright {
namespace {

// Types each script into a live session, replays the recorded events into a second calculator and
// expects both to be the same. The event count of each case pins down which keys were recorded,
// and the last test checks that a conversion keeps its names and factors as text.
struct ReplayCase {
    const char* name;
    const char* script;
    std::size_t events; // of the current tape, after the last Clear
};

TEST(Replay, gives_the_live_tape_display_and_registers)
{
    // In "1.2.3.45678=" the later points and the digits after the fourth decimal are refused,
    // leaving 1 . 2 3 4 5 =, seven events. A conversion counts as one event, and a Clear starts
    // the count again.
    const ReplayCase cases[] = {
        { "sum", "5+3=", 4 },
        { "chained operators", "12.5*3-.25/7%10=", 16 },
        { "refused keys leave no event", "1.2.3.45678=", 7 },
        { "an operator with nothing to apply", "+5+3=", 4 },
        { "a changed operator", "5+-3=", 5 },
        { "ce while typing", "12\b3+4\b\b5=", 10 },
        { "percent", "200%15=", 7 },
        { "a conversion", "12{Length|Foot=0.3048|Metre=1}+1=", 6 },
        { "a conversion mid-entry", "5+3{Length|Inch=0.0254|Foot=0.3048}=", 5 },
        { "temperature", "100{Temperature|Celsius=1|Fahrenheit=0.5555555555555555556}", 4 },
        { "a refused conversion is no event", "5{Length|Foot=0.3048|Metre=0}+", 2 },
        { "after a clear", "5+3=C2+2=", 4 },
        { "more decimals than typed are refused", "1.23456+1=", 9 },
        { "a long entry", "123456789012345678901234567=", 20 },
        { "a clear after an operator", "5+3=7*C4+1=", 4 },
        { "division by zero is refused", "8/0=\b2=", 6 },
    };
    for (const ReplayCase& c : cases) {
        SessionCalculator live;
        RunScript(live.engine, c.script);
        const TapeEvents& events = live.session.document().events();
        EXPECT_EQ(events.size(), c.events) << c.name;

        MemoryCalculator replayed;
        replayed.Press("9+9="); // whatever the engine held before is gone
        Replay(events, replayed.engine);
        ExpectSameCalculator(replayed, live, c.name);
        // Refused keys were never recorded, so a replay has nothing to beep at.
        EXPECT_EQ(replayed.beep.count(), 0) << c.name;
    }
}

TEST(Replay, makes_a_conversion_from_the_recorded_texts)
{
    SessionCalculator live;
    RunScript(live.engine, "3={Length|Foot=0.3048|Inch=0.0254}");
    const TapeEvents& events = live.session.document().events();
    // Events count from 0: the 3, the = and then the conversion.
    ASSERT_TRUE(events.IsConversion(2));
    const ConversionEvent& c = events.Conversion(2);
    EXPECT_EQ(c.section, "Length");
    EXPECT_EQ(c.fromName, "Foot");
    EXPECT_EQ(c.fromFactor, "0.3048");
    EXPECT_EQ(c.toName, "Inch");
    EXPECT_EQ(c.toFactor, "0.0254");
    // 3*0.3048/0.0254 is 36.
    EXPECT_EQ(live.display.Text(), "36");
}

} // namespace
} // namespace sumwright
