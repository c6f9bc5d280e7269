// Where the program's top-level windows open: the keypad centred on its screen, the help beside it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace sumwright {

// Centres `window` by its frame (title bar and borders included) once the desktop has framed
// it, which happens only after it is first shown; until then it stands centred by its client area.
void CentreByFrameWhenShown(QWidget& window);

// A frame of `frameSize` beside `anchorFrame` on a screen whose free area is `screen`: at the same
// height, on the side with more room, narrowed to that room (down to `minimumWidth`), and kept on
// the screen. Returns the frame's place.
QRect PlaceBeside(QSize frameSize, const QRect& anchorFrame, const QRect& screen, int minimumWidth);

// Moves and sizes `window` (a top-level not yet shown) beside the shown `anchor`, no narrower than
// `minimumWidth`; its frame is taken to be as thick as the anchor's, since the desktop draws both.
void MoveBeside(QWidget& window, const QWidget& anchor, int minimumWidth);

} // namespace sumwright
