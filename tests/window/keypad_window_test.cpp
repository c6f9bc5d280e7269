// The keypad window driven through its real widgets: keys, clicks, flashes, focus, help, closing.
#include "convert/convert_total.h"
#include "convert/unit_record.h"
#include "resources/layout.h"
#include "shell/version.h"
#include "shell/window/help_viewer.h"
#include "tests/window/painted_text.h"
#include "tests/window/window_keypad.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

namespace sumwright {
namespace {

// Sends keys, clicks and native key events to a real keypad window and checks the tape, display,
// beeps, button flashes, focus, help window and accessibility data. Where a key sequence matters,
// the same characters go to a Reference, and the window has to end with the same items. Tests with
// a _data slot run once per row. A new window is built and activated before each run, so no tape,
// flash or focus carries over.
struct Keypad : WindowKeypad {
    // Asks for a button for each control in the layout and passes over those without one, such as
    // the tape and the display.
    bool anyButtonDown() const
    {
        for (const ControlLayout& control : KeypadLayout().controls)
            if (QPushButton* b = window.button(control.id); b != nullptr && b->isDown())
                return true;
        return false;
    }
};

// What assistive technology heard about tape lines: the event and the line's name. The update
// handler is a plain function, so it records into the one list a test points it at.
struct HeardLine {
    // ObjectCreated and ObjectShow are the two kinds the announcement test sorts out later.
    QAccessible::Event event;
    // A copy taken when the event arrives, since the item's name can change as typing goes on.
    QString name;
    bool operator==(const HeardLine&) const = default;
};
// Null means that nobody is listening, and the handler then drops what it hears.
std::vector<HeardLine>* heardLines = nullptr;

// Keeps only events whose interface is a list item. The interface can be null for an event, so it
// is checked before its role is asked for.
void HearTapeLines(QAccessibleEvent* event)
{
    QAccessibleInterface* face = event->accessibleInterface();
    if (heardLines != nullptr && face != nullptr && face->role() == QAccessible::ListItem)
        heardLines->push_back({ event->type(), face->text(QAccessible::Name) });
}

// Keys as the terminal mode reads them; \b is backspace, \r Enter, \x1b Escape.
void KeySequences()
{
    // Shared by the typed and the clicked test, so both inputs have to give the same displays. The
    // columns must be added before the first row.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::newRow("sum") << "5+3="
                         << "8";
    QTest::newRow("decimals") << "1.5+2.25="
                              << "3.75";
    // The product keeps the one decimal of 2.5, so it reads 10.0 and not 10.
    QTest::newRow("precision_stays") << "2.5=*4="
                                     << "10.0";
    // 200 * 5 / 100 = 10.
    QTest::newRow("percent") << "200%5="
                             << "10";
    // The division is not carried out, and the display stays at 7.
    QTest::newRow("divide_by_zero_refused") << "7/0="
                                            << "7";
    QTest::newRow("below_zero") << "5-8="
                                << "-3";
    // The backspace comes when no digit of the second entry has been typed; the 12 and its +
    // survive, and 12 + 3 = 15.
    QTest::newRow("backspace_then_new_entry") << "12+\b3="
                                              << "15";
    // Clear drops both the 5 and the waiting multiplication, leaving 3 + 4 = 7.
    QTest::newRow("clear_starts_afresh") << "5*C3+4="
                                         << "7";
    // The 6 would be a fifth decimal and is not taken, so 1.2345 is what + commits.
    QTest::newRow("fifth_decimal_refused") << "1.23456+"
                                           << "1.2345";
    QTest::newRow("lower_case_clear") << "5+3=c"
                                      << "";
}

// Qt Test calls init and cleanup around each test and each data row, which is what gives every run
// a window of its own.
class KeypadWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        keypad = std::make_unique<Keypad>();
        // Key and focus checks need the window to be active, and a window system activates it only
        // some time after it is shown.
        QVERIFY(QTest::qWaitForWindowActive(&keypad->window));
    }
    void cleanup() { keypad.reset(); }

    // The keypad's template, in dialog units, written out here so that a changed layout entry
    // fails: x and widths in quarters of the font's average character width, y and heights in
    // eighths of its height, rounded to the nearest pixel.
    void title_size_and_every_control_where_the_template_puts_it()
    {
        KeypadWindow& w = keypad->window;
        QCOMPARE(w.windowTitle(), QString::fromUtf8(kProgramTitle));
        const QFontMetrics metrics(w.font());
        // Dividing by 4.0 keeps the fraction for the rounding. With an average width of 7 pixels,
        // 14 units are 24.5 and become 25; integer division would give 24.
        const auto across
            = [&metrics](int units) { return int(std::lround(units * metrics.averageCharWidth() / 4.0)); };
        const auto down = [&metrics](int units) { return int(std::lround(units * metrics.height() / 8.0)); };
        // Position and size are rounded separately, so a right edge is the rounded x plus the
        // rounded width, not the rounded sum.
        const auto pixels = [&](int x, int y, int width, int height) {
            return QRect(across(x), down(y), across(width), down(height));
        };

        const QSize expected(across(112), down(166));
        QCOMPARE(w.size(), expected);
        // Minimum and maximum equal to the size mean that the user cannot resize the window.
        QCOMPARE(w.minimumSize(), expected);
        QCOMPARE(w.maximumSize(), expected);
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!w.windowIcon().isNull());

        // The id 8 for CE is the backspace character, so the CE button and that key share one
        // code.
        const struct {
            int id;
            const char* caption;
            int x, y, width, height;
        } controls[] = {
            { control::kTapeList, "", 8, 4, 92, 41 },
            { control::kDisplay, "", 8, 44, 84, 12 },
            { 'C', "C", 8, 64, 14, 14 },
            { 8, "CE", 24, 64, 14, 14 },
            { '%', "%", 56, 64, 14, 14 },
            { control::kPrint, "PRINT", 72, 64, 32, 14 },
            { '/', "/", 24, 80, 14, 14 },
            { '*', "*", 40, 80, 14, 14 },
            { '-', "-", 56, 80, 14, 14 },
            { control::kHelp, "HELP", 72, 80, 32, 14 },
            { '7', "7", 8, 96, 14, 14 },
            { '8', "8", 24, 96, 14, 14 },
            { '9', "9", 40, 96, 14, 14 },
            { '+', "+", 56, 96, 14, 30 },
            { control::kConvert, "CONVERT", 72, 96, 32, 14 },
            { '4', "4", 8, 112, 14, 14 },
            { '5', "5", 24, 112, 14, 14 },
            { '6', "6", 40, 112, 14, 14 },
            { control::kConfig, "CONFIG", 72, 112, 32, 14 },
            { '1', "1", 8, 128, 14, 14 },
            { '2', "2", 24, 128, 14, 14 },
            { '3', "3", 40, 128, 14, 14 },
            { '=', "=", 56, 128, 14, 30 },
            { '0', "0", 8, 144, 30, 14 },
            { '.', ".", 40, 144, 14, 14 },
        };
        for (const auto& c : controls) {
            // The casts give the branches one common pointer type. The tape and the display are
            // fetched by their own accessors, the rest by id.
            QWidget* widget = c.id == control::kTapeList ? static_cast<QWidget*>(w.tapeView())
                : c.id == control::kDisplay              ? static_cast<QWidget*>(w.displayLabel())
                                                         : w.button(c.id);
            QVERIFY2(widget != nullptr, QByteArray::number(c.id).constData());
            QCOMPARE(widget->geometry(), pixels(c.x, c.y, c.width, c.height));
            // The tape and the display are not buttons, so only their geometry is compared.
            if (auto* button = qobject_cast<QPushButton*>(widget))
                QCOMPARE(button->text(), QString::fromLatin1(c.caption));
        }
        // The table's 25 rows less the tape and the display; an extra button missing from the
        // table would be noticed here.
        QCOMPARE(w.findChildren<QPushButton*>().size(), 23);
        QCOMPARE(w.displayLabel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(w.displayLabel()->frameShadow(), QFrame::Sunken);
        QCOMPARE(w.tapeView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // Amounts are padded with blanks on the left, so digits line up only if a blank is as wide
        // as a digit.
        const QFontMetrics tapeFont(w.tapeView()->font());
        QCOMPARE(
            tapeFont.horizontalAdvance(QStringLiteral("1111")), tapeFont.horizontalAdvance(QStringLiteral("    ")));
    }

    void typed_keys_match_the_terminal_mode_data() { KeySequences(); }
    void typed_keys_match_the_terminal_mode()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QTest::keyClicks(&keypad->window, keys);
        // A second calculator takes the same characters without the window; its items and beeps
        // are the expected ones, while the display is checked against the table.
        const Reference reference(keys.toStdString());
        QCOMPARE(keypad->display(), display.toStdString());
        QCOMPARE(keypad->items(), reference.items());
        QCOMPARE(keypad->beep.count(), reference.beep.count());
    }

    void clicked_keys_match_the_terminal_mode_data() { KeySequences(); }
    void clicked_keys_match_the_terminal_mode()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        const std::string typed = keys.toStdString();
        for (const char key : typed) {
            // There is no button for the small c, so it maps to C. The cast keeps the id from
            // turning negative for a character above 127.
            const int id = key == 'c' ? 'C' : static_cast<unsigned char>(key);
            QPushButton* button = keypad->window.button(id);
            QVERIFY2(button != nullptr, std::string(1, key).c_str());
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(!button->isDown()); // clicks take the command path without the flash
        }
        const Reference reference(typed);
        QCOMPARE(keypad->display(), display.toStdString());
        QCOMPARE(keypad->items(), reference.items());
    }

    // After "12+3": which key code a key press gives, and the button that flashes for it.
    void special_keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code");
        const int keypadKey = Qt::KeypadModifier;
        // Each row is applied after an entry has begun, so a digit extends the 3 to 37, for
        // instance, and = gives 15.
        QTest::newRow("return") << int(Qt::Key_Return) << 0 << int('=');
        QTest::newRow("keypad_enter") << int(Qt::Key_Enter) << keypadKey << int('=');
        // The arrow alone clears the entry; three rows from here the same key with the keypad
        // modifier is a 4.
        QTest::newRow("left_arrow") << int(Qt::Key_Left) << 0 << int('\b');
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << int('\b');
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << int('C');
        QTest::newRow("keypad_7") << int(Qt::Key_7) << keypadKey << int('7');
        QTest::newRow("keypad_home_without_numlock") << int(Qt::Key_Home) << keypadKey << int('7');
        QTest::newRow("keypad_left_without_numlock") << int(Qt::Key_Left) << keypadKey << int('4');
        QTest::newRow("keypad_insert_without_numlock") << int(Qt::Key_Insert) << keypadKey << int('0');
        QTest::newRow("keypad_delete_without_numlock") << int(Qt::Key_Delete) << keypadKey << int('.');
        // Some keyboards have a comma on the keypad where others have the point, and it enters a
        // decimal point.
        QTest::newRow("keypad_comma_point") << int(Qt::Key_Comma) << keypadKey << int('.');
        QTest::newRow("keypad_plus") << int(Qt::Key_Plus) << keypadKey << int('+');
        QTest::newRow("keypad_minus") << int(Qt::Key_Minus) << keypadKey << int('-');
        QTest::newRow("keypad_times") << int(Qt::Key_Asterisk) << keypadKey << int('*');
        QTest::newRow("keypad_divide") << int(Qt::Key_Slash) << keypadKey << int('/');
    }
    void special_keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        QTest::keyClicks(&keypad->window, QStringLiteral("12+3"));
        QTest::keyClick(&keypad->window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The reference gets the expected code as a plain character, so the row passes only if the
        // key acted exactly like it.
        const Reference reference(std::string("12+3") + static_cast<char>(code));
        QCOMPARE(keypad->items(), reference.items());
        QCOMPARE(keypad->display(), reference.display.Text());
        // The flash outlasts the key's release, so the button is still down here as long as the
        // check comes before the timer ends.
        QVERIFY(keypad->window.button(code)->isDown());
        QCOMPARE(keypad->beep.count(), 0);
    }

    // With NumLock off an X server sends the keypad's navigation keysyms; Qt reports the arrow or
    // page key they name, with or without the keypad modifier. After "12+3", as in special_keys.
    void keypad_keys_without_numlock_as_x_sends_them_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<quint32>("keysym");
        QTest::addColumn<int>("code");
        // Each entry becomes two rows with the same expected code, one with and one without the
        // keypad modifier. Without it only the scan code and keysym are left to tell the keypad
        // from the arrow block.
        const struct {
            const char* name;
            Qt::Key key;
            quint32 scanCode;
            quint32 keysym;
            char code;
        } keys[] = {
            { "kp_home", Qt::Key_Home, 79, 0xff95, '7' },
            { "kp_up", Qt::Key_Up, 80, 0xff97, '8' },
            { "kp_prior", Qt::Key_PageUp, 81, 0xff9a, '9' },
            { "kp_left", Qt::Key_Left, 83, 0xff96, '4' },
            { "kp_begin", Qt::Key_Clear, 84, 0xff9d, '5' },
            { "kp_right", Qt::Key_Right, 85, 0xff98, '6' },
            { "kp_end", Qt::Key_End, 87, 0xff9c, '1' },
            { "kp_down", Qt::Key_Down, 88, 0xff99, '2' },
            { "kp_next", Qt::Key_PageDown, 89, 0xff9b, '3' },
            { "kp_insert", Qt::Key_Insert, 90, 0xff9e, '0' },
            { "kp_delete", Qt::Key_Delete, 91, 0xff9f, '.' },
        };
        for (const auto& k : keys) {
            QTest::addRow("%s", k.name) << int(k.key) << int(Qt::KeypadModifier) << k.scanCode << k.keysym
                                        << int(k.code);
            QTest::addRow("%s_without_keypad_modifier", k.name)
                << int(k.key) << 0 << k.scanCode << k.keysym << int(k.code);
        }
        // Rows for the cases around the table: a digit with NumLock on, Enter, and the separate
        // left arrow. That last one has the same Qt key as kp_left without modifier, but its own
        // scan code and keysym, and means CE instead of 4.
        QTest::newRow("kp_4_with_numlock") << int(Qt::Key_4) << int(Qt::KeypadModifier) << 83u << 0xffb4u << int('4');
        QTest::newRow("kp_enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 104u << 0xff8du << int('=');
        QTest::newRow("arrow_block_left_is_ce") << int(Qt::Key_Left) << 0 << 113u << 0xff51u << int('\b');
    }
    void keypad_keys_without_numlock_as_x_sends_them()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(quint32, scanCode);
        QFETCH(quint32, keysym);
        QFETCH(int, code);
        QTest::keyClicks(&keypad->window, QStringLiteral("12+3"));
        // The events are built by hand because QTest's key functions do not take a scan code and a
        // keysym. The text is empty, so the key has to be recognised from its codes.
        for (const QEvent::Type type : { QEvent::KeyPress, QEvent::KeyRelease }) {
            QKeyEvent event(type, key, Qt::KeyboardModifiers(modifiers), scanCode, keysym, 0, QString());
            QApplication::sendEvent(&keypad->window, &event);
        }
        const Reference reference(std::string("12+3") + static_cast<char>(code));
        QCOMPARE(keypad->items(), reference.items());
        QCOMPARE(keypad->display(), reference.display.Text());
        QVERIFY(keypad->window.button(code)->isDown());
        QCOMPARE(keypad->beep.count(), 0);
    }

    // Shortcuts are the window's business; as typing, a key with Ctrl, Alt or Meta is nothing.
    void keys_with_ctrl_alt_or_meta_type_nothing()
    {
        QTest::keyClicks(&keypad->window, QStringLiteral("5+3"));
        // The 3 is still flashing; waiting for it to end lets the last check blame only the keys
        // with modifiers.
        QTRY_VERIFY(!keypad->anyButtonDown());
        const auto items = keypad->items();
        for (const Qt::KeyboardModifier modifier : { Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier }) {
            // The text is passed along with the modifier, so the modifier alone has to stop the
            // key. Otherwise c would clear the tape and 5 would extend the entry.
            QTest::sendKeyEvent(QTest::Click, &keypad->window, Qt::Key_C, QStringLiteral("c"), modifier);
            QTest::sendKeyEvent(QTest::Click, &keypad->window, Qt::Key_5, QStringLiteral("5"), modifier);
            QTest::keyClick(&keypad->window, Qt::Key_Equal, modifier);
        }
        QCOMPARE(keypad->items(), items);
        // The display shows the running total 5 while the 3 is still an entry on the tape.
        QCOMPARE(keypad->display(), std::string("5"));
        QCOMPARE(keypad->beep.count(), 0);
        QVERIFY(!keypad->anyButtonDown());
    }

    void refused_keys_beep_and_change_nothing()
    {
        QTest::keyClicks(&keypad->window, QStringLiteral("5+3"));
        const auto items = keypad->items();
        const auto display = keypad->display();
        QTest::keyClicks(&keypad->window, QStringLiteral("xn "));
        QTest::keyClick(&keypad->window, Qt::Key_Tab);
        QTest::keyClick(&keypad->window, Qt::Key_A, Qt::NoModifier);
        // The low byte of U+0135 is 0x35, the code of the digit 5. A key path that cut the
        // character down to one byte would type a 5 here instead of beeping.
        QTest::sendKeyEvent(QTest::Click, &keypad->window, Qt::Key_unknown, QStringLiteral("\u0135"), Qt::NoModifier);
        // Three from "xn ", then one each for Tab, A and the character beyond Latin-1.
        QCOMPARE(keypad->beep.count(), 6);
        QCOMPARE(keypad->items(), items);
        QCOMPARE(keypad->display(), display);
        QVERIFY(!keypad->anyButtonDown());
    }

    void keys_that_type_nothing_are_silent()
    {
        // The left arrow is not in this list, because it clears the entry.
        for (const Qt::Key key : { Qt::Key_Shift, Qt::Key_F1, Qt::Key_Right, Qt::Key_Up, Qt::Key_Delete })
            QTest::keyClick(&keypad->window, key);
        QCOMPARE(keypad->beep.count(), 0);
        QVERIFY(!keypad->anyButtonDown());
    }

    // The flash ends when its single-shot timer of 150 ms does, neither before nor after.
    void flash_lasts_its_time_and_a_second_key_ends_it()
    {
        QPushButton* seven = keypad->window.button('7');
        QPushButton* eight = keypad->window.button('8');
        const QTimer* timer = keypad->window.flashTimer();
        QSignalSpy timedOut(timer, &QTimer::timeout);
        QTest::keyClick(&keypad->window, Qt::Key_7);
        QVERIFY(seven->isDown());
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 150);
        // Starts as true, so the check below fails if the slot never runs.
        bool downAtTimeout = true;
        // Slots run in the order they were connected. The window connected its own earlier, so
        // this one sees the button as the window left it.
        connect(timer, &QTimer::timeout, this, [&] { downAtTimeout = seven->isDown(); });
        QVERIFY(timedOut.wait(2000));
        QVERIFY(!downAtTimeout);
        QVERIFY(!seven->isDown());

        QTest::keyClick(&keypad->window, Qt::Key_7);
        // Comes well within the 150 ms of the 7, so it is the new key and not the timer that lets
        // the 7 go.
        QTest::keyClick(&keypad->window, Qt::Key_8);
        QVERIFY(!seven->isDown());
        QVERIFY(eight->isDown());
        QTest::keyClick(&keypad->window, Qt::Key_X); // a refused key also ends the flash
        QVERIFY(!eight->isDown());
        // With no button left to release, the timer is stopped too.
        QVERIFY(!timer->isActive());
    }

    void a_click_leaves_the_focus_with_the_window()
    {
        for (const ControlLayout& control : KeypadLayout().controls)
            if (QPushButton* button = keypad->window.button(control.id))
                QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        // A tape that took the focus on a click would swallow the keys typed next.
        QCOMPARE(keypad->window.tapeView()->focusPolicy(), Qt::NoFocus);

        QTest::mouseClick(keypad->window.button('5'), Qt::LeftButton);
        QTest::mouseClick(keypad->window.button('+'), Qt::LeftButton);
        // Mouse events for a scrolling view go to its viewport, not to the view itself.
        QTest::mouseClick(keypad->window.tapeView()->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), &keypad->window);
        // Typed into whatever holds the focus, as the desktop would do, and not into the window by
        // name.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3="));
        QCOMPARE(keypad->display(), std::string("8"));
    }

    void function_buttons_leave_the_calculation_alone()
    {
        int printed = 0;
        // PRINT gets a counter as its function. CONFIG and CONVERT are clicked with no function
        // set, and that must leave the calculation alone as well.
        keypad->window.SetFunction(control::kPrint, [&] { ++printed; });
        QTest::keyClicks(&keypad->window, QStringLiteral("5+"));
        QTest::mouseClick(keypad->window.button(control::kConfig), Qt::LeftButton);
        QTest::mouseClick(keypad->window.button(control::kConvert), Qt::LeftButton);
        QTest::mouseClick(keypad->window.button(control::kPrint), Qt::LeftButton);
        QTest::keyClicks(&keypad->window, QStringLiteral("3="));
        QCOMPARE(printed, 1);
        QCOMPARE(keypad->display(), std::string("8"));
        QCOMPARE(keypad->items(), Reference("5+3=").items());
        // Typed, their identifiers are lower-case letters, which the key path upper-cases.
        QTest::keyClicks(&keypad->window, QStringLiteral("nprs"));
        // Still 1: the typed letters did not set off the PRINT function, and each of the four was
        // refused with a beep.
        QCOMPARE(printed, 1);
        QCOMPARE(keypad->beep.count(), 4);
    }

    void after_help_typing_reaches_the_calculator_and_presses_no_button()
    {
        QTest::mouseClick(keypad->window.button(control::kHelp), Qt::LeftButton);
        HelpViewer* help = keypad->window.helpViewer();
        QVERIFY(help != nullptr);
        QTRY_VERIFY(help->isVisible());
        QVERIFY(help->toPlainText().contains(QStringLiteral("Sumwright")));
        // The help page is read from a local file, so it needs no network.
        QVERIFY(help->source().isLocalFile());
        help->close();
        keypad->window.activateWindow();
        // Waits until the focus is really back, because the keys below go to the focus widget.
        QTRY_COMPARE(QApplication::focusWidget(), &keypad->window);

        int clicks = 0;
        for (const ControlLayout& control : KeypadLayout().controls)
            if (QPushButton* button = keypad->window.button(control.id))
                connect(button, &QPushButton::clicked, this, [&] { ++clicks; });
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused, Qt::Key_5);
        QTest::keyClick(focused, Qt::Key_Tab);
        QTest::keyClick(focused, Qt::Key_Space);
        QTest::keyClick(focused, Qt::Key_Return);
        QCOMPARE(keypad->display(), std::string("5"));
        // Enter has acted as =, and neither Tab nor Space has left a trace on the tape.
        QCOMPARE(keypad->items(), Reference("5=").items());
        QCOMPARE(clicks, 0);
        QCOMPARE(keypad->beep.count(), 2); // Tab and Space are characters without a key
    }

    // Beside the keypad, on the side with room, and brought back when HELP is pressed again
    // after the user minimized it.
    void help_opens_beside_the_keypad_and_comes_back_from_minimized()
    {
        KeypadWindow& w = keypad->window;
        const QRect screen = w.screen()->availableGeometry();
        // In the top left corner there is no room on the left, so the help has to open on the
        // right.
        w.move(screen.topLeft());
        QTest::mouseClick(w.button(control::kHelp), Qt::LeftButton);
        HelpViewer* help = w.helpViewer();
        QTRY_VERIFY(help->isVisible());
        const QRect keypadFrame = w.frameGeometry();
        const QRect helpFrame = help->frameGeometry();
        QVERIFY(!helpFrame.intersects(keypadFrame));
        QVERIFY(helpFrame.left() > keypadFrame.right());
        QCOMPARE(helpFrame.top(), keypadFrame.top());
        QVERIFY(screen.contains(helpFrame));

        help->showMinimized();
        // Minimizing is done by the window system and takes a moment.
        QTRY_VERIFY(help->isMinimized());
        QTest::mouseClick(w.button(control::kHelp), Qt::LeftButton);
        QVERIFY(!help->isMinimized());
        QVERIFY(help->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), help);
        // Coming back keeps the old place and does not line the window up anew.
        QCOMPARE(help->frameGeometry().topLeft(), helpFrame.topLeft());
    }

    void help_opens_left_of_a_keypad_at_the_right_of_the_screen()
    {
        KeypadWindow& w = keypad->window;
        const QRect screen = w.screen()->availableGeometry();
        // QRect's right() is the last pixel inside, hence the + 1. On a screen from 0 to 799, a
        // frame 200 wide goes to 800 - 200 = 600 and ends exactly at the edge.
        w.move(screen.right() + 1 - w.frameGeometry().width(), screen.top() + 20);
        QTest::mouseClick(w.button(control::kHelp), Qt::LeftButton);
        HelpViewer* help = w.helpViewer();
        QTRY_VERIFY(help->isVisible());
        QVERIFY(help->frameGeometry().right() < w.frameGeometry().left());
        QCOMPARE(help->frameGeometry().top(), w.frameGeometry().top());
        QVERIFY(screen.contains(help->frameGeometry()));
    }

    void closing_the_keypad_closes_the_help_and_ends_the_program()
    {
        QTest::mouseClick(keypad->window.button(control::kHelp), Qt::LeftButton);
        QTRY_VERIFY(keypad->window.helpViewer()->isVisible());
        QSignalSpy closed(&keypad->window, &KeypadWindow::closed);
        QVERIFY(keypad->window.close());
        QCOMPARE(closed.count(), 1);
        // The viewer object is still there after the close, only hidden, so it can be asked.
        QVERIFY(!keypad->window.helpViewer()->isVisible());
        // Qt ends the program when the last window with this attribute closes; without it the help
        // window does not count.
        QVERIFY(!keypad->window.helpViewer()->testAttribute(Qt::WA_QuitOnClose));
    }

    void the_newest_line_stays_in_view()
    {
        TapeView* tape = keypad->window.tapeView();
        for (int i = 0; i < 60; ++i)
            QTest::keyClicks(&keypad->window, QStringLiteral("1+"));
        // 60 committed lines and the in-progress row make 61 items, so the newest line is 61 - 2 =
        // 59.
        const int newest = tape->Count() - 2; // the in-progress line follows it
        QCOMPARE(tape->Selection(), newest);
        QVERIFY(tape->selectionModel()->isSelected(tape->model()->index(newest, 0)));
        QVERIFY(tape->viewport()->rect().contains(tape->visualRect(tape->model()->index(newest, 0))));
        // The scroll bar counts in rows: at its maximum the last item is at the bottom of the
        // view.
        QCOMPARE(tape->verticalScrollBar()->maximum(), tape->Count() - tape->visibleRows());
        QTest::keyClick(&keypad->window, Qt::Key_7); // the entry being typed shows below it
        QVERIFY(tape->viewport()->rect().contains(tape->visualRect(tape->model()->index(tape->Count() - 1, 0))));
        QCOMPARE(tape->Text(tape->Count() - 1), std::string("               7  "));

        tape->verticalScrollBar()->setValue(0); // the user scrolls up; the next key brings it back
        QTest::keyClicks(&keypad->window, QStringLiteral("1+"));
        QVERIFY(tape->viewport()->rect().contains(tape->visualRect(tape->model()->index(tape->Count() - 2, 0))));
        // Asks in the other direction which row lies at that point, so the rectangle is checked
        // against what the view really shows there.
        QCOMPARE(tape->indexAt(tape->visualRect(tape->model()->index(tape->Count() - 2, 0)).center()).row(),
            tape->Count() - 2);
    }

    void the_user_cannot_select_tape_lines()
    {
        TapeView* tape = keypad->window.tapeView();
        QTest::keyClicks(&keypad->window, QStringLiteral("1+2+3+"));
        const int selected = tape->Selection();
        // Clicks the oldest line, which is not the selected one, so a selection by mouse would
        // move it.
        QTest::mouseClick(tape->viewport(), Qt::LeftButton, {}, tape->visualRect(tape->model()->index(0, 0)).center());
        QCOMPARE(tape->Selection(), selected);
        // The view's own selection model has to agree with Selection(), or a second highlighted
        // row could go unnoticed.
        QCOMPARE(tape->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(tape->selectionModel()->selectedRows().front().row(), selected);
    }

    // A total somewhat wider than the display is drawn smaller, and whole.
    void long_totals_are_shown_whole()
    {
        // A factor of 12 digits times one of 14 digits, all nines, gives a product of 26 digits.
        QTest::keyClicks(&keypad->window, QStringLiteral("999999999999*99999999999999="));
        DisplayLabel* display = keypad->window.displayLabel();
        const QString text = QString::fromStdString(keypad->display());
        QCOMPARE(text.size(), 26);
        // Makes sure of the premise: in the normal font this total would not fit.
        QVERIFY(QFontMetrics(keypad->window.font()).horizontalAdvance(text) > display->contentsRect().width());
        QCOMPARE(display->text(), text);
        QCOMPARE(PaintedText(*display), QStringList { text });
        // The label's own font is now the smaller one, and with it the text fits.
        QVERIFY(QFontMetrics(display->font()).horizontalAdvance(text) <= display->contentsRect().width());
        QCOMPARE(display->toolTip(), QString());
        TapeView* tape = keypad->window.tapeView();
        QVERIFY(tape->horizontalScrollBar()->maximum() > 0); // the tape scrolls sideways to the whole line
        QTest::keyClick(&keypad->window, Qt::Key_C);
        // Clearing brings the normal size back, so one long total does not leave later ones small.
        QCOMPARE(display->font(), keypad->window.font());
    }

    // 76 digits do not fit even at the smallest legible size: the painting keeps the leading
    // digits and ends in an ellipsis, while the label's text and its tooltip are the whole total.
    void a_total_too_long_to_shrink_is_elided_only_where_it_is_painted()
    {
        // Four factors of 19 nines each come to just under 10 to the power 76, which is 76 digits.
        QTest::keyClicks(&keypad->window,
            QStringLiteral("9999999999999999999*9999999999999999999*9999999999999999999*"
                           "9999999999999999999="));
        DisplayLabel* display = keypad->window.displayLabel();
        const QString whole = QString::fromStdString(keypad->display());
        QCOMPARE(whole.size(), 76);
        QCOMPARE(display->text(), whole);
        QCOMPARE(QAccessible::queryAccessibleInterface(display)->text(QAccessible::Name), whole);
        QCOMPARE(display->toolTip(), whole);
        // Turns the font's real pixel size into points: 8 pixels at 96 dots per inch are 8 * 72 /
        // 96 = 6. Fonts are drawn in whole pixels, hence the half point of tolerance below.
        const qreal pointSize = QFontInfo(display->font()).pixelSize() * 72.0 / display->logicalDpiY();
        QVERIFY2(pointSize >= DisplayLabel::kSmallestPointSize - 0.5, QByteArray::number(pointSize).constData());

        const QStringList painted = PaintedText(*display);
        QCOMPARE(painted.size(), 1);
        const QString shown = painted.front();
        QCOMPARE(shown, display->shownText());
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(shown.size() > 10);
        // Without the ellipsis, the painted text has to be the beginning of the total, with no
        // digit changed or left out.
        QCOMPARE(shown.chopped(1), whole.left(shown.size() - 1));
        QVERIFY(QFontMetrics(display->font()).horizontalAdvance(shown) <= display->contentsRect().width());

        // The same label then shows a short total, which must lose both the ellipsis and the
        // tooltip.
        QTest::keyClicks(&keypad->window, QStringLiteral("c12="));
        QCOMPARE(PaintedText(*display), QStringList { QStringLiteral("12") });
        QCOMPARE(display->toolTip(), QString());
    }

    // Unit names come from the configuration file in UTF-8; the header shows them as written.
    void a_header_beyond_ascii_is_painted_as_written()
    {
        const struct {
            UnitRecord from;
            UnitRecord to;
            QString header;
        } cases[] = {
            { { "0.000001", "\u00b5m" }, { "1", "Metre" }, QStringLiteral("\u00b5m -> Metre") },
            { { "0.3048", "Fu\u00df" }, { "0.0254", "Zoll" }, QStringLiteral("Fu\u00df -> Zoll") },
        };
        // Gives the engine a total to convert; the second case then goes on from the result of the
        // first.
        QTest::keyClicks(&keypad->window, QStringLiteral("5="));
        for (const auto& c : cases) {
            QVERIFY(ConvertTotal(keypad->calculator.engine, &c.from, &c.to));
            // Compares what is painted, not the stored item, so a wrong decoding on the way to the
            // screen is caught too.
            QVERIFY2(PaintedText(*keypad->window.tapeView()).contains(c.header), qPrintable(c.header));
        }
    }

    void assistive_technology_sees_names_items_and_the_display()
    {
        KeypadWindow& w = keypad->window;
        // Leaves three committed lines and a 7 still being typed, so the list has both kinds of
        // row.
        QTest::keyClicks(&w, QStringLiteral("5+3=7"));
        for (const ControlLayout& control : KeypadLayout().controls) {
            QPushButton* button = w.button(control.id);
            if (button == nullptr)
                continue;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(face->role(), QAccessible::Button);
            QCOMPARE(face->text(QAccessible::Name), QString::fromLatin1(control.caption));
            // The spoken description comes from the layout table, since a caption such as CE or a
            // bare symbol says little when read aloud.
            QCOMPARE(face->text(QAccessible::Description), QString::fromLatin1(control.description));
            QVERIFY2(!face->text(QAccessible::Description).isEmpty(), control.caption);
        }
        const auto description = [&w](int id) {
            return QAccessible::queryAccessibleInterface(w.button(id))->text(QAccessible::Description);
        };
        QCOMPARE(description('\b'), QStringLiteral("clear entry"));
        QCOMPARE(description('C'), QStringLiteral("clear"));
        QCOMPARE(description('.'), QStringLiteral("decimal point"));
        QCOMPARE(description('7'), QStringLiteral("seven"));
        QCOMPARE(description(control::kPrint), QStringLiteral("print the tape"));

        QAccessibleInterface* tape = QAccessible::queryAccessibleInterface(w.tapeView());
        QCOMPARE(tape->role(), QAccessible::List);
        QCOMPARE(tape->text(QAccessible::Name), QStringLiteral("Tape"));
        // The in-progress row is a child as well, so the numbers match without an adjustment.
        QCOMPARE(tape->childCount(), w.tapeView()->Count());
        for (int i = 0; i < tape->childCount(); ++i) {
            QAccessibleInterface* item = tape->child(i);
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(item->text(QAccessible::Name), QString::fromStdString(w.tapeView()->Text(i)));
            QCOMPARE(tape->indexOfChild(item), i);
            QCOMPARE(item->parent(), tape);
            // Assistive technology may hold on to an item, so asking again must not make a second
            // one for the same line.
            QCOMPARE(tape->child(i), item); // the same item each time it is asked for
        }
        QVERIFY(tape->child(w.tapeView()->Selection())->state().selected);

        // Items follow their lines, and go with them.
        QAccessibleInterface* first = tape->child(0);
        QAccessibleInterface* inProgress = tape->child(tape->childCount() - 1);
        // The item is going to be destroyed, so its id is kept: looking up an id is allowed
        // afterwards, while using the old pointer is not.
        const QAccessible::Id inProgressId = QAccessible::uniqueId(inProgress);
        // Commits the 7, which replaces the in-progress row with a fresh one holding a single
        // blank.
        QTest::keyClick(&w, Qt::Key_Plus);
        QCOMPARE(first->text(QAccessible::Name), QString::fromStdString(w.tapeView()->Text(0)));
        QCOMPARE(QAccessible::accessibleInterface(inProgressId), nullptr);
        QCOMPARE(tape->child(tape->childCount() - 1)->text(QAccessible::Name), QStringLiteral(" "));

        QAccessibleInterface* display = QAccessible::queryAccessibleInterface(w.displayLabel());
        QCOMPARE(display->role(), QAccessible::StaticText);
        QCOMPARE(display->text(QAccessible::Name), QStringLiteral("7"));
        QTest::keyClicks(&w, QStringLiteral("1="));
        // The same interface gives the new text, 7 + 1 = 8, so it reads the label at each question
        // and keeps no copy.
        QCOMPARE(display->text(QAccessible::Name), QStringLiteral("8"));

        // The display is the window's only label.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QString::fromUtf8(kProgramTitle));
        int labels = 0;
        for (int i = 0; i < window->childCount(); ++i)
            labels += window->child(i)->role() == QAccessible::StaticText ? 1 : 0;
        QCOMPARE(labels, 1);
    }

    // Events reach assistive technology only through an active bridge, which an offscreen run has
    // not; atspi_session.sh runs this on a private AT-SPI bus, where the bridge is on.
    void each_committed_line_is_announced_as_it_appears()
    {
        // The variable asks Qt to turn accessibility on, but the bridge connects some time after
        // the start, so it gets up to ten seconds.
        if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
            QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        if (!QAccessible::isActive())
            QSKIP("no accessibility bridge is active");
        std::vector<HeardLine> heard;
        heardLines = &heard;
        const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&HearTapeLines);
        // The final 12 is never committed, and so it must not be among the announced lines.
        QTest::keyClicks(&keypad->window, QStringLiteral("5+3=12"));
        keypad->calculator.tape.TapeWriteHeader("Inch -> Foot"); // a conversion's header
        // The old handler goes back and the pointer is cleared before the checks, which can leave
        // the function early. A later event would otherwise write into a list that no longer
        // exists.
        QAccessible::installUpdateHandler(previous);
        heardLines = nullptr;

        std::vector<QString> created;
        std::vector<QString> shown;
        // Sorts the two kinds of event into separate lists, so each can be checked for order and
        // repeats without regard to how they interleave.
        for (const HeardLine& line : heard) {
            if (line.event == QAccessible::ObjectCreated)
                created.push_back(line.name);
            if (line.event == QAccessible::ObjectShow)
                shown.push_back(line.name);
        }
        // Once each, in order; the entry being typed is not a line and is not announced.
        const std::vector<QString> lines { QStringLiteral("               5  "), QStringLiteral("               3 +"),
            QStringLiteral("               8 ="), QStringLiteral("Inch -> Foot") };
        // Comparing whole lists catches a line that is missing, doubled, out of order or announced
        // while still being typed.
        QCOMPARE(created, lines);
        QCOMPARE(shown, lines);
    }

private:
    // Held by pointer so that init can build a new window and cleanup can destroy it while the
    // application object still exists.
    std::unique_ptr<Keypad> keypad;
};

} // namespace
} // namespace sumwright

// The generated main creates the QApplication that widgets need before the first test builds a
// window.
QTEST_MAIN(sumwright::KeypadWindowTest)
#include "keypad_window_test.moc"
