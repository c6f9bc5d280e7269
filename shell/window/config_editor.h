// ConfigEditor: CONFIG in the window: its notice, the editor started on the file, its failure box.
#pragma once

#include "convert/config_location.h"
#include "shell/editor_launch.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMessageBox;
class QSocketNotifier;

namespace sumwright {

// Both of its message boxes have no owner and no modality, so the keypad stays usable while
// they are open; the calculation is never touched. The editor is started once the first box is
// dismissed and is left running on its own; the next CONVERT reads what the user saved.
class ConfigEditor final : public QObject {
    Q_OBJECT

public:
    ConfigEditor(std::optional<std::string> configFile, ConfigEnvironment env);
    ~ConfigEditor() override;

    // EditConfiguration: tells the user what is about to happen, then starts the editor.
    void EditConfiguration();

    // The boxes this has shown that are still open, newest last.
    std::vector<QMessageBox*> openBoxes() const;

signals:
    // The file could not be made ready, the editor could not be started, or xdg-open failed.
    void startFailed();

private:
    struct Session;

    void StartEditor();
    void Finished(Session* session);
    // The failure box: its fixed text, and below it the file and what to do about it.
    void ShowFailure(const std::string& file, const std::string& reason);
    QMessageBox* ShowBox(int icon, const QString& title, const QString& text);

    std::optional<std::string> configFile_;
    ConfigEnvironment env_;
    std::vector<QPointer<QMessageBox>> boxes_;
    std::vector<std::unique_ptr<Session>> sessions_;
};

} // namespace sumwright
