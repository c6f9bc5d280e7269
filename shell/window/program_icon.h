// The program icon, drawn from the SVG built into the program.
#pragma once

#include <QIcon>

namespace sumwright {

// Drawn by the program itself, so it needs no icon-engine plugin.
QIcon ProgramIcon();

} // namespace sumwright
