// TapeWindowSettings: where the tape window was and how it shows numbers, kept between runs.
#pragma once

#include <QByteArray>

#include <filesystem>

namespace sumwright {

// The window's place and size go to `windowFile` (window.ini in the state directory), the
// thousands separator to `preferencesFile` (sumwright.conf in the configuration directory), both
// INI files. An empty path keeps nothing. A folder made for them is the user's alone (0700).
class TapeWindowSettings {
public:
    TapeWindowSettings(std::filesystem::path windowFile, std::filesystem::path preferencesFile);

    // Empty when none was kept.
    QByteArray Geometry() const;
    void SetGeometry(const QByteArray& geometry);
    bool ThousandsSeparator() const;
    void SetThousandsSeparator(bool on);

    const std::filesystem::path& windowFile() const { return windowFile_; }
    const std::filesystem::path& preferencesFile() const { return preferencesFile_; }

private:
    std::filesystem::path windowFile_;
    std::filesystem::path preferencesFile_;
};

} // namespace sumwright
