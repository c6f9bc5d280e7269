// What CONFIG opens: the file CONVERT reads, made from the shipped default when the user has none.
#pragma once

#include "convert/config_location.h"

#include <filesystem>
#include <optional>
#include <string>

namespace sumwright {

// The file to edit: `configFile` (--config) as it is, else the user's SUMWRGHT.INI. When the user
// has no file yet, the configuration directory is made and the shipped default copied there,
// so the editor opens the table rather than an empty file; an existing file is never touched.
std::filesystem::path PrepareConfigForEditing(
    const std::optional<std::string>& configFile, const ConfigEnvironment& env);

// $SUMWRIGHT_EDITOR when set and not empty, else xdg-open, the desktop's opener.
std::string EditorProgram(const char* editorVariable);

} // namespace sumwright
