// A million keys, random and adversarial, through the terminal mode: no crash, every line kept.
#include "shell/calculator.h"
#include "shell/terminal/batch.h"
#include "tape/memory_list.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

namespace sumwright {
namespace {

// Counts the commits the tape makes since the last Clear: each appends one fresh " " item.
class CountingList final : public ListPort {
public:
    int Count() const override { return list.Count(); }
    std::string Text(int index) const override { return list.Text(index); }
    void Delete(int index) override { list.Delete(index); }
    void Insert(int index, std::string_view text) override { list.Insert(index, text); }
    int Add(std::string_view text) override
    {
        // The comparison adds 1 for a lone blank, the empty row that follows a committed line, and
        // 0 for other text.
        commits += text == " ";
        return list.Add(text);
    }
    void Reset() override
    {
        // A reset starts the count again, which keeps it comparable with the tape's own line count
        // after a clear.
        commits = 0;
        list.Reset();
    }
    void Select(int index) override { list.Select(index); }
    int Selection() const override { return list.Selection(); }
    void SetItemData(int index, std::uintptr_t data) override { list.SetItemData(index, data); }
    std::uintptr_t ItemData(int index) const override { return list.ItemData(index); }

    MemoryList list;
    long long commits = 0;
};

struct Storm {
    const char* name;
    std::string keys;
};

// Draws keys from a fixed seed, so a failing run can be repeated, and ends a line at every 80th
// character.
std::string Random(std::size_t count)
{
    static constexpr char kKeys[] = "0123456789.+-*/%=cC\b\r\x1bx @";
    std::mt19937 random(20261222);
    // The array's size includes the closing null. Subtracting 2 makes the last key the highest
    // index and keeps the null out.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kKeys - 2);
    std::string keys;
    for (std::size_t i = 0; i < count; ++i)
        keys += i % 80 == 79 ? '\n' : kKeys[pick(random)];
    return keys;
}

// Appends whole units, so the result can pass count: a unit of 9 characters with a count of
// 1000000 gives 1000008. The unit must not be empty, or the loop would not end.
std::string Repeat(const std::string& unit, std::size_t count)
{
    std::string keys;
    while (keys.size() < count)
        keys += unit;
    return keys;
}

TEST(KeyStorm, million_keys_keep_every_line)
{
    // The clear_storm literal is split after \x1b because a hex escape takes in every hex digit
    // that follows, and the 3 would become part of it.
    const Storm storms[] = {
        { "random", Random(1000000) },
        { "long_entries", Repeat("1234567890123456789012345678.99999+\n", 1000000) },
        { "overflow", Repeat("999999999999999999999999*", 1000000) },
        { "division_by_zero", Repeat("7/0=+/0=\n", 1000000) },
        { "clear_storm",
            Repeat("5+C*c\x1b"
                   "3=C\n",
                1000000) },
    };
    for (const Storm& storm : storms) {
        SCOPED_TRACE(storm.name);
        CountingList list;
        MemoryText display;
        CountingBeep beep;
        Calculator calculator(list, display, beep);
        BatchSession session { calculator.engine, list, display, beep, {} };
        std::istringstream in(storm.keys);
        std::ostringstream out, err;
        RunBatch(session, in, out, err);

        const Tape& tape = calculator.tape;
        // A lost or doubled line would make the two counts differ.
        ASSERT_EQ(tape.lineCount(), list.commits);
        if (tape.lineCount() > 0) {
            // The extra item is the in-progress row below the committed lines.
            ASSERT_EQ(list.Count(), tape.lineCount() + 1);
        }
        for (int i = 0; i < tape.lineCount(); ++i)
            ASSERT_EQ(list.Text(i), tape.line(i)) << i;
    }
}

} // namespace
} // namespace sumwright
