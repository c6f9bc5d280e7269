// Text crossing into Qt and back: the program's strings are UTF-8, Qt's are UTF-16.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace sumwright {

// Unit names, and so headers and tape lines, come from the configuration file as UTF-8;
// reading them as Latin-1 would show "µm" as "Âµm".
inline QString ToQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace sumwright
