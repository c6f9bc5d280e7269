// ConfigEditor: the notice, the file made ready, the editor process and its failure box.
#include "shell/window/config_editor.h"

#include "shell/config_file_to_edit.h"

#include <QMessageBox>
#include <QSocketNotifier>

#include <cstdlib>

namespace sumwright {

namespace {

constexpr const char* kNoticeText
    = "Your Configuration file will be brought up for editing..\n\rPlease edit and SAVE it..";
constexpr const char* kNoticeTitle = "Starting Notepad";
constexpr const char* kFailureText = "Unable to Start edit session on Sumwrgt.ini";
constexpr const char* kFailureTitle = "Program Start Error";
constexpr const char* kEditorHint = "Name the editor to use in SUMWRIGHT_EDITOR, or choose a desktop application "
                                    "for text files.";

// The two lines are separated by a line feed and a carriage return; a box shows a line break.
QString BoxText(const char* text)
{
    return QString::fromLatin1(text).remove(QLatin1Char('\r'));
}

} // namespace

// One editor launch whose result is still awaited. It lives on the heap because the notifier's
// handler keeps a plain pointer to it, which must stay good when the vector of sessions grows.
struct ConfigEditor::Session {
    std::string file;
    EditorLaunch launch;
    std::unique_ptr<QSocketNotifier> done;
};

ConfigEditor::ConfigEditor(std::optional<std::string> configFile, ConfigEnvironment env)
    : configFile_(std::move(configFile))
    , env_(std::move(env))
{
}

ConfigEditor::~ConfigEditor()
{
    // The boxes have no parent to delete them. One that was closed and deleted earlier has left a
    // null QPointer, and deleting null does nothing.
    for (const QPointer<QMessageBox>& box : boxes_)
        delete box.data();
    // Finished removes its own session, so those still listed have given no result yet.
    for (const auto& session : sessions_)
        AbandonLaunch(session->launch);
}

std::vector<QMessageBox*> ConfigEditor::openBoxes() const
{
    std::vector<QMessageBox*> open;
    // A closed box is hidden at once but deleted only later from the event loop, so the pointer
    // alone would still count it as open.
    for (const QPointer<QMessageBox>& box : boxes_)
        if (box && box->isVisible())
            open.push_back(box.data());
    return open;
}

void ConfigEditor::EditConfiguration()
{
    QMessageBox* notice = ShowBox(QMessageBox::Information, QString::fromLatin1(kNoticeTitle), BoxText(kNoticeText));
    // The signal comes however the box is dismissed, so closing it with Escape starts the editor
    // just as OK does.
    connect(notice, &QMessageBox::finished, this, &ConfigEditor::StartEditor);
}

QMessageBox* ConfigEditor::ShowBox(int icon, const QString& title, const QString& text)
{
    // The icon travels as an int because the header only forward-declares QMessageBox and cannot
    // name its nested enum.
    auto box = new QMessageBox(static_cast<QMessageBox::Icon>(icon), title, text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    // Entries of boxes already deleted are dropped at each new one, which keeps the list from
    // growing over a long run.
    std::erase_if(boxes_, [](const QPointer<QMessageBox>& b) { return b.isNull(); });
    boxes_.emplace_back(box);
    box->show();
    return box;
}

void ConfigEditor::StartEditor()
{
    const FileToEdit ready = PrepareConfigForEditing(configFile_, env_);
    if (!ready.problem.empty()) {
        ShowFailure(ready.file.string(), ready.problem);
        return;
    }
    auto session = std::make_unique<Session>();
    session->file = ready.file.string();
    const char* editor = std::getenv("SUMWRIGHT_EDITOR");
    session->launch = LaunchEditor(EditorProgram(editor), session->file, ExitStatusCounts(editor));
    // A negative descriptor means there is no result to wait for, so the failure is shown now and
    // no notifier is made on it.
    if (session->launch.resultFd < 0) {
        ShowFailure(session->file, kEditorHint);
        return;
    }
    session->done = std::make_unique<QSocketNotifier>(session->launch.resultFd, QSocketNotifier::Read);
    Session* raw = session.get();
    // Capturing the raw pointer before the move below is sound: moving the unique_ptr into the
    // vector leaves the Session where it is.
    connect(session->done.get(), &QSocketNotifier::activated, this, [this, raw] { Finished(raw); });
    sessions_.push_back(std::move(session));
}

void ConfigEditor::Finished(Session* session)
{
    // Switched off first, since the notifier outlives this call and must not fire again for the
    // same descriptor before it is deleted.
    session->done->setEnabled(false);
    const bool ok = FinishLaunch(session->launch);
    // Copied because erasing the session below destroys it, and the failure box still needs the
    // name.
    const std::string file = session->file;
    // Deleted later: this runs inside the notifier's own signal.
    session->done.release()->deleteLater();
    std::erase_if(sessions_, [session](const auto& s) { return s.get() == session; });
    if (!ok)
        ShowFailure(file, kEditorHint);
}

void ConfigEditor::ShowFailure(const std::string& file, const std::string& reason)
{
    QMessageBox* box
        = ShowBox(QMessageBox::Critical, QString::fromLatin1(kFailureTitle), QString::fromLatin1(kFailureText));
    box->setInformativeText(QString::fromStdString(file) + QLatin1Char('\n') + QString::fromStdString(reason));
    // Emitted once the box is showing, so a directly connected slot already finds it last in
    // openBoxes().
    emit startFailed();
}

} // namespace sumwright
