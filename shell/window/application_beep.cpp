// ApplicationBeep: QApplication::beep, the desktop's default sound.
#include "shell/window/application_beep.h"

#include <QApplication>

namespace sumwright {

void ApplicationBeep::Beep()
{
    QApplication::beep();
}

} // namespace sumwright
