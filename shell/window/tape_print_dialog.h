// TapePrintDialog: what PRINT does; the print dialog, then the tape on the printer chosen there.
#pragma once

#include "core/ports.h"
#include "tape/line_marks.h"
#include "tape/tape.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <memory>

namespace sumwright {

class TapePrintDialog {
public:
    TapePrintDialog(const Tape& tape, const TextPort& display, BeepPort& beep);
    ~TapePrintDialog();
    TapePrintDialog(const TapePrintDialog&) = delete;
    TapePrintDialog& operator=(const TapePrintDialog&) = delete;

    // Shows the print dialog on a fresh printer, so it starts from the default printer every time.
    // It has no owner and no modality: the keypad stays usable, and accepting prints the tape and
    // the display as they are then. Cancel prints nothing and says nothing. While the dialog is
    // open, a second call only beeps. A tape that could not be printed, or a PDF file that could
    // not be written whole, is reported in a message box.
    void Open();
    bool isOpen() const;
    // The failure box, while it is open.
    QMessageBox* failureBox() const { return failure_; }
    // The notes printed after their lines; none until set.
    void SetMarks(const LineMarks& marks) { marks_ = &marks; }

private:
    struct Session;
    void Print();
    void ShowFailure(const QString& target, const QString& reason);

    const Tape& tape_;
    const TextPort& display_;
    BeepPort& beep_;
    const LineMarks* marks_ = nullptr;
    std::unique_ptr<Session> session_;
    QPointer<QMessageBox> failure_;
};

} // namespace sumwright
