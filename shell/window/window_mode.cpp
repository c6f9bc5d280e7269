// The window program: one calculator over the keypad window's ports, running until that window closes.
#include "shell/window/window_mode.h"

#include "convert/config_location.h"
#include "shell/display_check.h"

#include <QApplication>

#include <iostream>

namespace sumwright {

namespace {

std::filesystem::path StateDirectoryOfProcess()
{
    const QString state = qEnvironmentVariable("SUMWRIGHT_STATE_DIR");
    if (!state.isEmpty())
        return state.toStdString();
    const QString xdg = qEnvironmentVariable("XDG_STATE_HOME");
    if (xdg.startsWith(QLatin1Char('/')))
        return std::filesystem::path(xdg.toStdString()) / "sumwright";
    const QString home = qEnvironmentVariable("HOME");
    return home.isEmpty() ? std::filesystem::path()
                          : std::filesystem::path(home.toStdString()) / ".local/state/sumwright";
}

TapeWindowSettings SettingsOfProcess()
{
    const std::filesystem::path state = StateDirectoryOfProcess();
    const std::filesystem::path config = ConfigDirectory(ConfigEnvironment::FromProcess());
    return { state.empty() ? state : state / "window.ini", config.empty() ? config : config / "sumwright.conf" };
}

} // namespace

WindowProgram::WindowProgram(const Options& options)
    : calculator_(window_.tapeList(), window_.display(), beep_)
    , functions_(window_, calculator_, beep_, options.configFile, ConfigEnvironment::FromProcess())
    , transfer_(window_, calculator_.engine)
    , tapeWindow_(window_, calculator_.engine, transfer_, functions_.printDialog(), SettingsOfProcess())
{
    window_.Attach(calculator_.engine);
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
