// The program icon, drawn from the SVG built into the program.
#pragma once

#include <QIcon>

namespace sumwright {

// Rendered at the usual icon sizes, so it needs no icon-engine plugin.
QIcon ProgramIcon();

} // namespace sumwright
