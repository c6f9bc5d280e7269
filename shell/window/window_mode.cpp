// The window program: one calculator over the keypad window's ports, running until that window closes.
#include "shell/window/window_mode.h"

#include "convert/config_location.h"
#include "history/state_location.h"
#include "shell/display_check.h"

#include <QApplication>

#include <iostream>

namespace sumwright {

namespace {

TapeWindowSettings SettingsOfProcess()
{
    const std::filesystem::path state = StateDirectory(StateEnvironment::FromProcess());
    return { state.empty() ? state : state / "window.ini", PreferencesPath(ConfigEnvironment::FromProcess()) };
}

} // namespace

WindowProgram::WindowProgram(const Options& options)
    : calculator_(window_.tapeList(), window_.display(), beep_)
    , functions_(window_, calculator_, beep_, options.configFile, ConfigEnvironment::FromProcess())
    , transfer_(window_, calculator_.engine)
    , session_(calculator_.engine)
    , keeping_(window_, session_, transfer_, options)
    , tapeWindow_(
          window_, calculator_.engine, transfer_, functions_.printDialog(), session_, keeping_, SettingsOfProcess())
{
    window_.Attach(calculator_.engine);
    transfer_.SetMarks(session_);
    functions_.printDialog().SetMarks(session_);
    keeping_.ReopenAtStart(options);
    // The window's icon, drawn once, also marks every other window of the program.
    QApplication::setWindowIcon(window_.windowIcon());
    QObject::connect(&window_, &KeypadWindow::closed, qApp, &QCoreApplication::quit);
    // show() gives the window the state the desktop starts new windows in.
    window_.show();
}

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
    // The program lives as long as the keypad window, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    WindowProgram program(options);
    return QApplication::exec();
}

} // namespace sumwright
