// The print preview of the tape: exactly the pages PRINT would print.
#pragma once

#include "tape/line_marks.h"
#include "tape/tape.h"

#include <functional>
#include <string>

class QPrintPreviewDialog;
class QWidget;

namespace sumwright {

// Opens a QPrintPreviewDialog, modal to `owner`, whose pages are drawn by the same printing PRINT
// uses, from `tape`, its `marks` and the text `display` gives, as they are each time the preview is
// drawn. Its Print button closes the preview and calls `print`, so printing, a PDF file included,
// takes PRINT's own path, where a file is written whole or not at all; the dialog's own printing
// would write a PDF in place and drop its errors. The dialog deletes itself when closed; `tape` and
// `marks` must outlive it.
QPrintPreviewDialog* ShowPrintPreview(QWidget* owner, const Tape& tape, const LineMarks& marks,
    std::function<std::string()> display, std::function<void()> print);

} // namespace sumwright
