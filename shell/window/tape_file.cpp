// Saving the tape to a file through the program's one way of writing files.
#include "shell/window/tape_file.h"

#include "io/file_writer.h"

#include <QFile>

namespace sumwright {

bool IsCsvName(const QString& path)
{
    return path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

std::optional<QString> WriteWholeFile(const QString& path, std::string_view content)
{
    const std::optional<std::string> failure = WriteWholeFile(QFile::encodeName(path).toStdString(), content);
    if (!failure)
        return std::nullopt;
    return QString::fromLocal8Bit(*failure);
}

} // namespace sumwright
