// The file CONFIG opens, made ready: the file CONVERT reads, copied from the shipped default when the user has none.
#pragma once

#include "convert/config_location.h"

#include <filesystem>
#include <optional>
#include <string>

namespace sumwright {

// The file to edit, and why it cannot be made ready (empty when it can).
struct FileToEdit {
    std::filesystem::path file;
    std::string problem;
};

// The file to edit: `configFile` (--config) as it is, else the user's SUMWRGHT.INI. When the user
// has no file yet, the configuration directory is made and the shipped default copied there,
// so the editor opens the table rather than an empty file; an existing file is never touched, nor
// one that appears while the copy is made. A directory that cannot be made is a problem: no editor
// could save the file there. So is a copy that cannot be made whole (a full disk): it leaves no
// file, never a cut table.
FileToEdit PrepareConfigForEditing(const std::optional<std::string>& configFile, const ConfigEnvironment& env);

// $SUMWRIGHT_EDITOR when set and not empty, else xdg-open, the desktop's opener.
std::string EditorProgram(const char* editorVariable);

// Whether the editor's exit status tells if the file was opened: xdg-open's does; an editor of the
// user's own may exit non-zero for any reason once it has run.
bool ExitStatusCounts(const char* editorVariable);

} // namespace sumwright
