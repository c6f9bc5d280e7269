// TapeWindowSettings: QSettings in INI form on explicit paths.
#include "shell/window/tape_window_settings.h"

#include <QSettings>

#include <sys/stat.h>

#include <vector>

namespace sumwright {

namespace {

const char* const kGeometryKey = "TapeWindow/geometry";
const char* const kThousandsKey = "TapeWindow/thousandsSeparator";

QString PathText(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// Makes the missing folders above `file`, outermost first, each for its owner only.
void MakeFolderFor(const std::filesystem::path& file)
{
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path folder = file.parent_path(); !folder.empty() && !std::filesystem::exists(folder);
         folder = folder.parent_path()) {
        missing.push_back(folder);
        if (folder == folder.parent_path())
            break;
    }
    // A folder that cannot be made shows later as a settings file that was not written.
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder)
        ::mkdir(folder->c_str(), 0700);
}

void Store(const std::filesystem::path& file, const char* key, const QVariant& value)
{
    if (file.empty())
        return;
    MakeFolderFor(file);
    QSettings settings(PathText(file), QSettings::IniFormat);
    settings.setValue(QLatin1String(key), value);
}

QVariant Load(const std::filesystem::path& file, const char* key)
{
    if (file.empty())
        return {};
    return QSettings(PathText(file), QSettings::IniFormat).value(QLatin1String(key));
}

} // namespace

TapeWindowSettings::TapeWindowSettings(std::filesystem::path windowFile, std::filesystem::path preferencesFile)
    : windowFile_(std::move(windowFile))
    , preferencesFile_(std::move(preferencesFile))
{
}

QByteArray TapeWindowSettings::Geometry() const
{
    return Load(windowFile_, kGeometryKey).toByteArray();
}

void TapeWindowSettings::SetGeometry(const QByteArray& geometry)
{
    Store(windowFile_, kGeometryKey, geometry);
}

bool TapeWindowSettings::ThousandsSeparator() const
{
    return Load(preferencesFile_, kThousandsKey).toBool();
}

void TapeWindowSettings::SetThousandsSeparator(bool on)
{
    Store(preferencesFile_, kThousandsKey, on);
}

} // namespace sumwright
