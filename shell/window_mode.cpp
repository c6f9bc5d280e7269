// The window program: one calculator over the keypad window's ports, running until that window closes.
#include "shell/window_mode.h"

#include "shell/application_beep.h"
#include "shell/calculator.h"
#include "shell/display_check.h"
#include "shell/keypad_functions.h"
#include "shell/keypad_window.h"
#include "shell/program_icon.h"
#include "shell/tape_transfer.h"

#include <QApplication>

#include <iostream>

namespace sumwright {

int RunWindowMode(int& argc, char** argv, const Options& options)
{
    // Checked first: without a display the toolkit would abort.
    const std::string problem = DisplayProblem(ReadDisplaySettings(options.passThrough));
    if (!problem.empty()) {
        std::cerr << problem;
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sumwright"));
    QApplication::setDesktopFileName(QStringLiteral("io.sumwright.Sumwright"));
    QApplication::setWindowIcon(ProgramIcon());
    // The program lives as long as the keypad window, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);

    ApplicationBeep beep;
    KeypadWindow window;
    Calculator calculator(window.tapeList(), window.display(), beep);
    window.Attach(calculator.engine);
    KeypadFunctions functions(window, calculator, beep, options.configFile, ConfigEnvironment::FromProcess());
    TapeTransfer transfer(window, calculator.engine);
    QObject::connect(&window, &KeypadWindow::closed, &app, &QCoreApplication::quit);
    // show() gives the window the state the desktop starts new windows in.
    window.show();
    return QApplication::exec();
}

} // namespace sumwright
