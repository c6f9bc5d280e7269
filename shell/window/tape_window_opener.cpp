// TapeWindowOpener: the keypad's shortcut, double-click and menu entry for the tape window.
#include "shell/window/tape_window_opener.h"

#include "shell/window/keypad_window.h"
#include "shell/window/tape_transfer.h"
#include "shell/window/tape_view.h"

#include <QAction>
#include <QEvent>

namespace sumwright {

// Gives the keypad window three ways to the tape window, a shortcut, a tape menu entry and a
// double-click, which all end in Open(). The action and the event filter are set up here, but the
// window is built by the first Open() and kept for later ones. The keypad and the other referenced
// objects must outlive this one.
TapeWindowOpener::TapeWindowOpener(KeypadWindow& keypad, Engine& engine, TapeTransfer& transfer, TapePrintDialog& print,
    TapeSession& session, TapeKeeping& keeping, TapeWindowSettings settings)
    : keypad_(keypad)
    , engine_(engine)
    , transfer_(transfer)
    , print_(print)
    , session_(session)
    , keeping_(keeping)
    , settings_(std::move(settings))
    , open_(new QAction(QStringLiteral("Open Tape Window"), this))
{
    open_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(open_, &QAction::triggered, this, &TapeWindowOpener::Open);
    keypad.addAction(open_);
    transfer.AddMenuAction(open_);
    keypad.tapeView()->viewport()->installEventFilter(this);
}

TapeWindowOpener::~TapeWindowOpener()
{
    if (keypad_.tapeView() != nullptr)
        keypad_.tapeView()->viewport()->removeEventFilter(this);
}

void TapeWindowOpener::Open()
{
    if (window_ == nullptr)
        window_ = std::make_unique<TapeWindow>(
            TapeWindowParts { keypad_, engine_, transfer_, print_, settings_, session_, keeping_ });
    window_->Open();
}

bool TapeWindowOpener::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits only on the tape's viewport, so `watched` needs no check. Returning true
    // keeps the double-click from the view itself.
    if (event->type() == QEvent::MouseButtonDblClick) {
        Open();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sumwright
