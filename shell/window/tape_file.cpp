// Saving the tape to a file through QSaveFile.
#include "shell/window/tape_file.h"

#include <QSaveFile>

namespace sumwright {

bool IsCsvName(const QString& path)
{
    return path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

std::optional<QString> WriteWholeFile(const QString& path, std::string_view content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const auto size = static_cast<qint64>(content.size());
    if (file.write(content.data(), size) != size) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace sumwright
