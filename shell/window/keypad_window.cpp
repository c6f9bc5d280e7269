// KeypadWindow: controls placed from the "SUMWRIGHT" layout, the key path, the command path
// and the flash of typed keys.
#include "shell/window/keypad_window.h"

#include "qt_text/qt_text.h"
#include "resources/dialog_units.h"
#include "resources/layout.h"
#include "shell/key_path.h"
#include "shell/version.h"
#include "shell/window/display_label.h"
#include "shell/window/help_viewer.h"
#include "shell/window/program_icon.h"
#include "shell/window/tape_view.h"
#include "shell/window/typed_keys.h"
#include "shell/window/window_placement.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace sumwright {

namespace {

// A plain widget would be a "filler" to assistive technology; the keypad is the program's window.
QAccessibleInterface* KeypadAccessibleFactory(const QString& className, QObject* object)
{
    // Qt offers objects of other classes too; null leaves them to the other factories.
    if (object == nullptr || className != QLatin1String(KeypadWindow::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

} // namespace

KeypadWindow::KeypadWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    QAccessible::installFactory(&KeypadAccessibleFactory);
    // A title, a system menu, minimize and close; no maximize, and fixed size below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(ToQString(kProgramTitle));
    setWindowIcon(ProgramIcon());
    setFocusPolicy(Qt::StrongFocus);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The font must be set before this call, because the controls are sized from its metrics.
    MakeControls();

    flashTimer_.setSingleShot(true);
    flashTimer_.setInterval(kFlashMilliseconds);
    connect(&flashTimer_, &QTimer::timeout, this, &KeypadWindow::EndFlash);

    // Each function button gets an entry, empty at first, because CommandPath tells a function
    // button from a key by whether its id is in this map. Without the entry, an unset PRINT would
    // go to the engine as a key code.
    for (const ControlLayout& control : KeypadLayout().controls)
        if (control.kind == ControlKind::Function)
            functions_[control.id] = {};
    functions_[control::kHelp] = [this] { ShowHelp(); };

    CentreByFrameWhenShown(*this);
}

void KeypadWindow::MakeControls()
{
    const QFontMetrics metrics(font());
    // The layout is in dialog units, turned into pixels through the font's average character width
    // and height, so a larger font gives a larger keypad.
    const DialogBase base { metrics.averageCharWidth(), metrics.height() };
    const DialogLayout& layout = KeypadLayout();
    setFixedSize(DialogX(layout.w, base), DialogY(layout.h, base));

    for (const ControlLayout& control : layout.controls) {
        QWidget* widget = nullptr;
        switch (control.kind) {
        case ControlKind::TapeList:
            tape_ = new TapeView(this);
            tape_->setAccessibleName(ToQString(control.caption));
            widget = tape_;
            break;
        case ControlKind::Display:
            display_ = new DisplayLabel(this);
            widget = display_;
            break;
        case ControlKind::Key:
        case ControlKind::Function: {
            auto* button = new QPushButton(ToQString(control.caption), this);
            // A click must not pull the focus away from the window, where key presses are handled.
            button->setFocusPolicy(Qt::NoFocus);
            button->setAutoDefault(false);
            const int id = control.id;
            connect(button, &QPushButton::clicked, this, [this, id] { CommandPath(id); });
            buttons_[id] = button;
            widget = button;
            break;
        }
        // Other kinds get no widget, and the placing below would use a null pointer.
        default: continue;
        }
        widget->setAccessibleDescription(ToQString(control.description));
        const PixelRect place = ToPixels(control, base);
        widget->setGeometry(place.x, place.y, place.w, place.h);
    }
}

// Refers to a child widget, so the reference is valid only while the window lives.
ListPort& KeypadWindow::tapeList()
{
    return *tape_;
}

TextPort& KeypadWindow::display()
{
    return *display_;
}

// The engine is kept by address and not owned, so it must stay alive for as long as keys or clicks
// can arrive.
void KeypadWindow::Attach(Engine& engine)
{
    engine_ = &engine;
    engine.ResetRegisters();
    // The tape may outlive the window; the guard keeps a later commit away from a destroyed view.
    engine.tape().SetCommitListener([view = QPointer<TapeView>(tape_)](int line) {
        if (view != nullptr)
            view->AnnounceLine(line);
    });
    setFocus();
}

void KeypadWindow::SetFunction(int id, std::function<void()> operation)
{
    // Replaces any earlier operation, the built-in one for HELP included. An id set here no longer
    // reaches the engine, since CommandPath looks in this map first.
    functions_[id] = std::move(operation);
}

QPushButton* KeypadWindow::button(int id) const
{
    const auto found = buttons_.find(id);
    return found == buttons_.end() ? nullptr : found->second;
}

void KeypadWindow::keyPressEvent(QKeyEvent* event)
{
    const std::u32string typed = TypedCharacters(*event);
    // Keys that give no characters, and every key before Attach, go to QWidget, which ignores them
    // so that a parent may take them.
    if (typed.empty() || engine_ == nullptr) {
        QWidget::keyPressEvent(event);
        return;
    }
    TypeCharacters(typed);
}

void KeypadWindow::TypeCharacters(std::u32string_view typed)
{
    if (engine_ == nullptr)
        return;
    for (const char32_t character : typed)
        KeyPath(character);
}

void KeypadWindow::KeyPath(char32_t character)
{
    const std::optional<KeyCode> key = KeyForCharacter(character);
    // The earlier flash ends first, even for a refused character, so at most one button is held
    // down by typing. With two keys typed 50 ms apart, the first button comes up at once and the
    // restarted timer gives the second its full time.
    EndFlash();
    if (!key) {
        engine_->Beep();
        return;
    }
    // Relies on the layout having a button for each key code KeyForCharacter returns.
    flashed_ = button(*key);
    // setDown changes only the look and emits no clicked signal, so the command runs once, from
    // the call below.
    flashed_->setDown(true);
    flashTimer_.start();
    CommandPath(*key);
}

void KeypadWindow::CommandPath(int id)
{
    if (const auto function = functions_.find(id); function != functions_.end()) {
        if (function->second)
            function->second();
        return;
    }
    setFocus(); // a click leaves the focus with the window, so typing goes on working
    if (engine_ != nullptr)
        engine_->PressKey(static_cast<KeyCode>(id));
}

// Serves both the timer and the next typed key. With no button flashed it only stops the timer.
void KeypadWindow::EndFlash()
{
    flashTimer_.stop();
    if (flashed_ != nullptr)
        flashed_->setDown(false);
    flashed_ = nullptr;
}

// The viewer is made on first use and kept; closing it only hides it, so the next HELP shows the
// same window again.
void KeypadWindow::ShowHelp()
{
    if (help_ == nullptr) {
        help_ = new HelpViewer(this);
        help_->setWindowIcon(windowIcon());
        // Beside the keypad, not over it; after that wherever the user puts it.
        MoveBeside(*help_, *this, HelpViewer::kNarrowest);
    }
    help_->ShowContents();
}

void KeypadWindow::closeEvent(QCloseEvent* event)
{
    if (help_ != nullptr)
        help_->close();
    event->accept();
    emit closed();
}

void KeypadWindow::paintEvent(QPaintEvent*)
{
    // The keypad's background is the desktop's highlight colour, its children keep their own.
    QPainter(this).fillRect(rect(), palette().color(QPalette::Highlight));
}

} // namespace sumwright
