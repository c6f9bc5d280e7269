// Dialog units to pixels, and the keypad layout they place.
#include "resources/dialog_units.h"
#include "resources/layout.h"

#include <gtest/gtest.h>

namespace sumwright {
namespace {

TEST(DialogUnits, quarters_across_and_eighths_down_rounded_to_nearest)
{
    // With this base, x becomes x * 7 / 4 and y becomes y * 15 / 8. For y = 3 that is 5.625, so 6;
    // the negative -3 gives -5.625 and goes to -6, not to -5.
    const DialogBase base{7, 15};
    EXPECT_EQ(DialogX(4, base), 7);
    EXPECT_EQ(DialogX(1, base), 2); // 1.75
    EXPECT_EQ(DialogX(2, base), 4); // 3.5 rounds up
    EXPECT_EQ(DialogY(8, base), 15);
    EXPECT_EQ(DialogY(3, base), 6); // 5.625
    EXPECT_EQ(DialogY(-3, base), -6);
    // By the 8 x 16 base: 56 * 8 / 4 = 112, 96 * 16 / 8 = 192, 14 * 8 / 4 = 28 and 30 * 16 / 8 =
    // 60.
    const ControlLayout plus{43, "+", ControlKind::Key, 56, 96, 14, 30};
    EXPECT_EQ(ToPixels(plus, {8, 16}), (PixelRect{112, 192, 28, 60}));
}

TEST(KeypadLayout, every_control_lies_inside_the_window_and_keys_do_not_overlap)
{
    // Controls of other kinds are held to the window's bounds but left out of the overlap check.
    const auto isButton = [](const ControlLayout& c) {
        return c.kind == ControlKind::Key || c.kind == ControlKind::Function;
    };
    const DialogLayout& keypad = KeypadLayout();
    for (const ControlLayout& a : keypad.controls) {
        EXPECT_GE(a.x, 0) << a.id;
        EXPECT_LE(a.x + a.w, keypad.w) << a.id;
        EXPECT_LE(a.y + a.h, keypad.h) << a.id;
        for (const ControlLayout& b : keypad.controls) {
            if (&a == &b || !isButton(a) || !isButton(b))
                continue;
            // Two rectangles are apart if one ends where the other begins or earlier, so keys may
            // share an edge.
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << a.caption << " and " << b.caption;
        }
    }
}

} // namespace
} // namespace sumwright
