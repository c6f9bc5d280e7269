// The terminal mode's commands on the current tape: @note, @name, @correct, @undo, @redo.
#pragma once

#include "history/tape_session.h"
#include "shell/terminal/batch.h"

namespace sumwright {

// "@note LINE TEXT": TEXT is the rest of the line after one blank, none removes the note; a line
// that does not exist (the in-progress row has no number) fails. "@name TEXT" names the tape.
// "@correct LINE NUMBER [OPERATOR]" changes an entry (see correct_command.h). "@undo" and
// "@redo" fail when there is nothing to undo or redo, or the step cannot be taken. On success
// they print nothing.
void AddTapeCommands(BatchSession& batch, TapeSession& session);

} // namespace sumwright
