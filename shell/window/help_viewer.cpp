// HelpViewer: share/sumwright/help/sumwrght.html in a text browser; web links open outside.
#include "shell/window/help_viewer.h"

#include "qt_text/qt_text.h"
#include "resources/data_files.h"

namespace sumwright {

namespace {
// Looks the help page up once, when the viewer is constructed, and keeps its URL. Each request to
// show it loads that URL or, if nothing was found, a message naming the file, and then brings the
// window up.
constexpr const char* kHelpFile = "help/sumwrght.html";
}

HelpViewer::HelpViewer(QWidget* parent)
    : QTextBrowser(parent)
{
    // A widget with a parent is otherwise drawn inside it; this flag makes it a top-level window
    // that the parent still owns.
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Sumwright Help"));
    setOpenExternalLinks(true);
    resize(640, 600);
    const std::filesystem::path file = FindDataFile(kHelpFile);
    if (!file.empty())
        contents_ = QUrl::fromLocalFile(ToQString(file.string()));
}

void HelpViewer::ShowContents()
{
    if (contents_.isEmpty())
        setPlainText(QStringLiteral("The help file %1 was not found beside the program or in its "
                                    "installation (share/sumwright).")
                         .arg(QLatin1String(kHelpFile)));
    else
        setSource(contents_);
    // show() alone leaves a minimized window minimized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

} // namespace sumwright
