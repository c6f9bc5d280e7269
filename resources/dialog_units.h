// Dialog units to pixels: layouts are written in fractions of the dialog font's character cell.
#pragma once

#include "resources/layout.h"

namespace sumwright {

// The dialog font's average character width and height, in pixels.
struct DialogBase {
    int charWidth;
    int charHeight;
};

struct PixelRect {
    int x, y, w, h;
    bool operator==(const PixelRect&) const = default;
};

// x and widths count quarters of a character's width, y and heights eighths of its height,
// each rounded to the nearest pixel.
int DialogX(int units, DialogBase base);
int DialogY(int units, DialogBase base);
PixelRect ToPixels(const ControlLayout& control, DialogBase base);

} // namespace sumwright
