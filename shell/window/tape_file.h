// Saving the tape to a file: the format its name asks for, and a write that is whole or not at all.
#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace sumwright {

// A name ending in ".csv", in any case, asks for the CSV; every other name for the text.
bool IsCsvName(const QString& path);

// Writes `content` to `path` as every file is written: a regular file is replaced only once every
// byte is written and flushed, so any failure (open, write, flush, rename) leaves it as it was.
// Returns nullopt once written, else why not.
std::optional<QString> WriteWholeFile(const QString& path, std::string_view content);

} // namespace sumwright
