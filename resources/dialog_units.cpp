// Dialog units to pixels, rounded to nearest as the layouts' native platform does.
#include "resources/dialog_units.h"

namespace sumwright {

namespace {

// units * base / divisor, rounded half away from zero.
int Scale(int units, int base, int divisor)
{
    const long long product = static_cast<long long>(units) * base;
    const long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

} // namespace

int DialogX(int units, DialogBase base)
{
    return Scale(units, base.charWidth, 4);
}

int DialogY(int units, DialogBase base)
{
    return Scale(units, base.charHeight, 8);
}

PixelRect ToPixels(const ControlLayout& control, DialogBase base)
{
    return {DialogX(control.x, base), DialogY(control.y, base), DialogX(control.w, base), DialogY(control.h, base)};
}

} // namespace sumwright
