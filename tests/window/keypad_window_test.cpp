// The keypad window driven through its real widgets: keys, clicks, flashes, focus, help, closing.
#include "resources/dialog_units.h"
#include "resources/layout.h"
#include "shell/version.h"
#include "shell/window/help_viewer.h"
#include "tests/window/window_keypad.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace sumwright {
namespace {

struct Keypad : WindowKeypad {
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
    QAccessible::Event event;
    QString name;
    bool operator==(const HeardLine&) const = default;
};
std::vector<HeardLine>* heardLines = nullptr;

void HearTapeLines(QAccessibleEvent* event)
{
    QAccessibleInterface* face = event->accessibleInterface();
    if (heardLines != nullptr && face != nullptr && face->role() == QAccessible::ListItem)
        heardLines->push_back({ event->type(), face->text(QAccessible::Name) });
}

// Keys as the terminal mode reads them; \b is backspace, \r Enter, \x1b Escape.
void KeySequences()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::newRow("sum") << "5+3="
                         << "8";
    QTest::newRow("decimals") << "1.5+2.25="
                              << "3.75";
    QTest::newRow("precision_stays") << "2.5=*4="
                                     << "10.0";
    QTest::newRow("percent") << "200%5="
                             << "10";
    QTest::newRow("divide_by_zero_refused") << "7/0="
                                            << "7";
    QTest::newRow("below_zero") << "5-8="
                                << "-3";
    QTest::newRow("backspace_then_new_entry") << "12+\b3="
                                              << "15";
    QTest::newRow("clear_starts_afresh") << "5*C3+4="
                                         << "7";
    QTest::newRow("fifth_decimal_refused") << "1.23456+"
                                           << "1.2345";
    QTest::newRow("lower_case_clear") << "5+3=c"
                                      << "";
}

class KeypadWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        keypad = std::make_unique<Keypad>();
        QVERIFY(QTest::qWaitForWindowActive(&keypad->window));
    }
    void cleanup() { keypad.reset(); }

    void title_and_fixed_size()
    {
        KeypadWindow& w = keypad->window;
        QCOMPARE(w.windowTitle(), QString::fromUtf8(kProgramTitle));
        const QFontMetrics metrics(w.font());
        const DialogBase base { metrics.averageCharWidth(), metrics.height() };
        const QSize expected(DialogX(KeypadLayout().w, base), DialogY(KeypadLayout().h, base));
        QCOMPARE(w.size(), expected);
        QCOMPARE(w.minimumSize(), expected);
        QCOMPARE(w.maximumSize(), expected);
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!w.windowIcon().isNull());
        const QFontMetrics tapeFont(w.tapeView()->font());
        QCOMPARE(
            tapeFont.horizontalAdvance(QStringLiteral("1111")), tapeFont.horizontalAdvance(QStringLiteral("    ")));
    }

    void every_control_stands_where_the_layout_puts_it()
    {
        KeypadWindow& w = keypad->window;
        const QFontMetrics metrics(w.font());
        const DialogBase base { metrics.averageCharWidth(), metrics.height() };
        int buttons = 0;
        for (const ControlLayout& control : KeypadLayout().controls) {
            QWidget* widget = control.id == control::kTapeList ? static_cast<QWidget*>(w.tapeView())
                : control.id == control::kDisplay              ? static_cast<QWidget*>(w.displayLabel())
                                                               : w.button(control.id);
            QVERIFY2(widget != nullptr, control.caption);
            const PixelRect p = ToPixels(control, base);
            QCOMPARE(widget->geometry(), QRect(p.x, p.y, p.w, p.h));
            if (auto* button = qobject_cast<QPushButton*>(widget)) {
                QCOMPARE(button->text(), QString::fromLatin1(control.caption));
                ++buttons;
            }
        }
        QCOMPARE(buttons, 23);
        QCOMPARE(w.displayLabel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(w.displayLabel()->frameShadow(), QFrame::Sunken);
        QCOMPARE(w.tapeView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void typed_keys_match_the_terminal_mode_data() { KeySequences(); }
    void typed_keys_match_the_terminal_mode()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QTest::keyClicks(&keypad->window, keys);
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
        QTest::newRow("return") << int(Qt::Key_Return) << 0 << int('=');
        QTest::newRow("keypad_enter") << int(Qt::Key_Enter) << keypadKey << int('=');
        QTest::newRow("left_arrow") << int(Qt::Key_Left) << 0 << int('\b');
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << int('\b');
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << int('C');
        QTest::newRow("keypad_7") << int(Qt::Key_7) << keypadKey << int('7');
        QTest::newRow("keypad_home_without_numlock") << int(Qt::Key_Home) << keypadKey << int('7');
        QTest::newRow("keypad_left_without_numlock") << int(Qt::Key_Left) << keypadKey << int('4');
        QTest::newRow("keypad_insert_without_numlock") << int(Qt::Key_Insert) << keypadKey << int('0');
        QTest::newRow("keypad_delete_without_numlock") << int(Qt::Key_Delete) << keypadKey << int('.');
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
        const Reference reference(std::string("12+3") + static_cast<char>(code));
        QCOMPARE(keypad->items(), reference.items());
        QCOMPARE(keypad->display(), reference.display.Text());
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
        QTRY_VERIFY(!keypad->anyButtonDown());
        const auto items = keypad->items();
        for (const Qt::KeyboardModifier modifier : { Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier }) {
            QTest::sendKeyEvent(QTest::Click, &keypad->window, Qt::Key_C, QStringLiteral("c"), modifier);
            QTest::sendKeyEvent(QTest::Click, &keypad->window, Qt::Key_5, QStringLiteral("5"), modifier);
            QTest::keyClick(&keypad->window, Qt::Key_Equal, modifier);
        }
        QCOMPARE(keypad->items(), items);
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
        QTest::sendKeyEvent(QTest::Click, &keypad->window, Qt::Key_unknown, QStringLiteral("\u0135"), Qt::NoModifier);
        QCOMPARE(keypad->beep.count(), 6);
        QCOMPARE(keypad->items(), items);
        QCOMPARE(keypad->display(), display);
        QVERIFY(!keypad->anyButtonDown());
    }

    void keys_that_type_nothing_are_silent()
    {
        for (const Qt::Key key : { Qt::Key_Shift, Qt::Key_F1, Qt::Key_Right, Qt::Key_Up, Qt::Key_Delete })
            QTest::keyClick(&keypad->window, key);
        QCOMPARE(keypad->beep.count(), 0);
        QVERIFY(!keypad->anyButtonDown());
    }

    void flash_lasts_its_time_and_a_second_key_ends_it()
    {
        QPushButton* seven = keypad->window.button('7');
        QPushButton* eight = keypad->window.button('8');
        QElapsedTimer elapsed;
        elapsed.start();
        QTest::keyClick(&keypad->window, Qt::Key_7);
        QVERIFY(seven->isDown());
        QTRY_VERIFY_WITH_TIMEOUT(!seven->isDown(), 2000);
        // QTimer's coarse timing may end it up to 5% early.
        QVERIFY2(elapsed.elapsed() >= KeypadWindow::kFlashMilliseconds * 95 / 100,
            QByteArray::number(elapsed.elapsed()).constData());

        QTest::keyClick(&keypad->window, Qt::Key_7);
        QTest::keyClick(&keypad->window, Qt::Key_8);
        QVERIFY(!seven->isDown());
        QVERIFY(eight->isDown());
        QTest::keyClick(&keypad->window, Qt::Key_X); // a refused key also ends the flash
        QVERIFY(!eight->isDown());
    }

    void a_click_leaves_the_focus_with_the_window()
    {
        for (const ControlLayout& control : KeypadLayout().controls)
            if (QPushButton* button = keypad->window.button(control.id))
                QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QCOMPARE(keypad->window.tapeView()->focusPolicy(), Qt::NoFocus);

        QTest::mouseClick(keypad->window.button('5'), Qt::LeftButton);
        QTest::mouseClick(keypad->window.button('+'), Qt::LeftButton);
        QTest::mouseClick(keypad->window.tapeView()->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), &keypad->window);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3="));
        QCOMPARE(keypad->display(), std::string("8"));
    }

    void function_buttons_leave_the_calculation_alone()
    {
        int printed = 0;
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
        QVERIFY(help->source().isLocalFile());
        help->close();
        keypad->window.activateWindow();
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
        QCOMPARE(keypad->items(), Reference("5=").items());
        QCOMPARE(clicks, 0);
        QCOMPARE(keypad->beep.count(), 2); // Tab and Space are characters without a key
    }

    void closing_the_keypad_closes_the_help_and_ends_the_program()
    {
        QTest::mouseClick(keypad->window.button(control::kHelp), Qt::LeftButton);
        QTRY_VERIFY(keypad->window.helpViewer()->isVisible());
        QSignalSpy closed(&keypad->window, &KeypadWindow::closed);
        QVERIFY(keypad->window.close());
        QCOMPARE(closed.count(), 1);
        QVERIFY(!keypad->window.helpViewer()->isVisible());
        QVERIFY(!keypad->window.helpViewer()->testAttribute(Qt::WA_QuitOnClose));
    }

    void the_newest_line_stays_in_view()
    {
        TapeView* tape = keypad->window.tapeView();
        for (int i = 0; i < 60; ++i)
            QTest::keyClicks(&keypad->window, QStringLiteral("1+"));
        const int newest = tape->Count() - 2; // the in-progress line follows it
        QCOMPARE(tape->Selection(), newest);
        QVERIFY(tape->selectionModel()->isSelected(tape->model()->index(newest, 0)));
        QVERIFY(tape->viewport()->rect().contains(tape->visualRect(tape->model()->index(newest, 0))));
        QCOMPARE(tape->verticalScrollBar()->maximum(), tape->Count() - tape->visibleRows());
        QTest::keyClick(&keypad->window, Qt::Key_7); // the entry being typed shows below it
        QVERIFY(tape->viewport()->rect().contains(tape->visualRect(tape->model()->index(tape->Count() - 1, 0))));
        QCOMPARE(tape->Text(tape->Count() - 1), std::string("               7  "));

        tape->verticalScrollBar()->setValue(0); // the user scrolls up; the next key brings it back
        QTest::keyClicks(&keypad->window, QStringLiteral("1+"));
        QVERIFY(tape->viewport()->rect().contains(tape->visualRect(tape->model()->index(tape->Count() - 2, 0))));
        QCOMPARE(tape->indexAt(tape->visualRect(tape->model()->index(tape->Count() - 2, 0)).center()).row(),
            tape->Count() - 2);
    }

    void the_user_cannot_select_tape_lines()
    {
        TapeView* tape = keypad->window.tapeView();
        QTest::keyClicks(&keypad->window, QStringLiteral("1+2+3+"));
        const int selected = tape->Selection();
        QTest::mouseClick(tape->viewport(), Qt::LeftButton, {}, tape->visualRect(tape->model()->index(0, 0)).center());
        QCOMPARE(tape->Selection(), selected);
        QCOMPARE(tape->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(tape->selectionModel()->selectedRows().front().row(), selected);
    }

    void long_totals_are_shown_whole()
    {
        QTest::keyClicks(&keypad->window, QStringLiteral("999999999999*999999999999*999999.9999="));
        DisplayLabel* display = keypad->window.displayLabel();
        const QString text = QString::fromStdString(keypad->display());
        QVERIFY(text.size() > 30);
        QCOMPARE(display->text(), text);
        QVERIFY(QFontMetrics(display->font()).horizontalAdvance(text) <= display->contentsRect().width());
        TapeView* tape = keypad->window.tapeView();
        QVERIFY(tape->horizontalScrollBar()->maximum() > 0); // the tape scrolls sideways to the whole line
        QTest::keyClick(&keypad->window, Qt::Key_C);
        QCOMPARE(display->font(), keypad->window.font());
    }

    void assistive_technology_sees_names_items_and_the_display()
    {
        KeypadWindow& w = keypad->window;
        QTest::keyClicks(&w, QStringLiteral("5+3=7"));
        for (const ControlLayout& control : KeypadLayout().controls) {
            QPushButton* button = w.button(control.id);
            if (button == nullptr)
                continue;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(face->role(), QAccessible::Button);
            QCOMPARE(face->text(QAccessible::Name), QString::fromLatin1(control.caption));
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
        QCOMPARE(tape->childCount(), w.tapeView()->Count());
        for (int i = 0; i < tape->childCount(); ++i) {
            QAccessibleInterface* item = tape->child(i);
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(item->text(QAccessible::Name), QString::fromStdString(w.tapeView()->Text(i)));
            QCOMPARE(tape->indexOfChild(item), i);
            QCOMPARE(item->parent(), tape);
            QCOMPARE(tape->child(i), item); // the same item each time it is asked for
        }
        QVERIFY(tape->child(w.tapeView()->Selection())->state().selected);

        // Items follow their lines, and go with them.
        QAccessibleInterface* first = tape->child(0);
        QAccessibleInterface* inProgress = tape->child(tape->childCount() - 1);
        const QAccessible::Id inProgressId = QAccessible::uniqueId(inProgress);
        QTest::keyClick(&w, Qt::Key_Plus);
        QCOMPARE(first->text(QAccessible::Name), QString::fromStdString(w.tapeView()->Text(0)));
        QCOMPARE(QAccessible::accessibleInterface(inProgressId), nullptr);
        QCOMPARE(tape->child(tape->childCount() - 1)->text(QAccessible::Name), QStringLiteral(" "));

        QAccessibleInterface* display = QAccessible::queryAccessibleInterface(w.displayLabel());
        QCOMPARE(display->role(), QAccessible::StaticText);
        QCOMPARE(display->text(QAccessible::Name), QStringLiteral("7"));
        QTest::keyClicks(&w, QStringLiteral("1="));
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
        if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
            QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        if (!QAccessible::isActive())
            QSKIP("no accessibility bridge is active");
        std::vector<HeardLine> heard;
        heardLines = &heard;
        const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&HearTapeLines);
        QTest::keyClicks(&keypad->window, QStringLiteral("5+3=12"));
        keypad->calculator.tape.TapeWriteHeader("Inch -> Foot"); // a conversion's header
        QAccessible::installUpdateHandler(previous);
        heardLines = nullptr;

        std::vector<QString> created;
        std::vector<QString> shown;
        for (const HeardLine& line : heard) {
            if (line.event == QAccessible::ObjectCreated)
                created.push_back(line.name);
            if (line.event == QAccessible::ObjectShow)
                shown.push_back(line.name);
        }
        // Once each, in order; the entry being typed is not a line and is not announced.
        const std::vector<QString> lines { QStringLiteral("               5  "), QStringLiteral("               3 +"),
            QStringLiteral("               8 ="), QStringLiteral("Inch -> Foot") };
        QCOMPARE(created, lines);
        QCOMPARE(shown, lines);
    }

private:
    std::unique_ptr<Keypad> keypad;
};

} // namespace
} // namespace sumwright

QTEST_MAIN(sumwright::KeypadWindowTest)
#include "keypad_window_test.moc"
