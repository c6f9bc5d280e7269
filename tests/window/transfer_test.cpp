// Copy, save and paste around the real keypad window, offscreen: what reaches the clipboard and
// the file, what a paste types, and a tape and display left as they were.
#include "convert/convert_total.h"
#include "convert/unit_record.h"
#include "shell/window/tape_file.h"
#include "shell/window/tape_transfer.h"
#include "tests/common/full_filesystem.h"
#include "tests/common/temp_dir.h"
#include "tests/window/window_keypad.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <csignal>
#include <memory>

namespace sumwright {
namespace {

// What the terminal mode shows for the same keys.
std::vector<std::string> ReferenceItems(const std::string& keys)
{
    return Reference(keys).items();
}

// The base part is built before `transfer`, so the window and the engine exist when `transfer` is
// bound to them, and `transfer` is destroyed before they are.
struct Keypad : WindowKeypad {
    // The key goes straight to the window, with its modifiers, so shortcuts such as Ctrl+C take
    // the same road as a user's.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(&window, key, modifiers); }
    // 100 from "Foot, US" (0.3048) to "Metre": a header with a comma, then the " c" line.
    void ConvertFeet()
    {
        // With 100 as the total, 100 * 0.3048 is 30.48; the tests expect the tape to show it as
        // 30, with no decimals. A failed QVERIFY here leaves this helper, not the test that called
        // it.
        const UnitRecord feet { "0.3048", "Foot, US" };
        const UnitRecord metres { "1", "Metre" };
        QVERIFY(ConvertTotal(calculator.engine, &feet, &metres));
    }

    TapeTransfer transfer { window, calculator.engine };
};

QString Clipboard()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace

// Each test gets a window, a folder and a clipboard text of its own from init(). The helpers below
// use QVERIFY too, which returns from the helper alone, so a test goes on after a failure inside
// one.
class TransferTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Keypad> keypad_;
    std::unique_ptr<TempDir> dir_;
    // The file dialog keeps its history in the user's settings; here, settings of the test's own.
    // It opens in the home directory, which each test makes its fresh folder.
    TempDir home_;

    // The context menu on the tape, opened as a right click opens it.
    QMenu* OpenContextMenu()
    {
        // A scroll area gets its mouse and context menu events through the viewport, so the event
        // is sent there and its position is in the viewport's coordinates.
        QWidget* viewport = keypad_->window.tapeView()->viewport();
        const QPoint at = viewport->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        // sendEvent delivers at once, so the event may live on the stack and the menu can be asked
        // for on the next line.
        QApplication::sendEvent(viewport, &event);
        QMenu* menu = keypad_->transfer.contextMenu();
        return menu != nullptr && menu->isVisible() ? menu : nullptr;
    }

    // Clicks the place where the action is drawn instead of triggering it, so the menu handles the
    // choice and closes as it would for a user.
    void Choose(QMenu* menu, QAction* action)
    {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }

    // Returns null when no dialog was opened or it stays hidden past qWaitFor's time limit. It
    // opens nothing itself: a key press or a menu choice must come first, and calling it again
    // while the dialog is up gives the same one.
    QFileDialog* OpenDialog()
    {
        QFileDialog* dialog = keypad_->transfer.saveDialog();
        return dialog != nullptr && QTest::qWaitFor([dialog] { return dialog->isVisible(); }) ? dialog : nullptr;
    }

    // Types `name`, relative to the folder the dialog opened in, over the name it proposes, and
    // accepts it with Enter.
    void SaveInDialog(const QString& name)
    {
        QFileDialog* dialog = OpenDialog();
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        // Window modal and without an event loop of its own, so the key press that opened it has
        // returned and the test can go on to type the name.
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(QDir(dialog->directory()).absolutePath(), QDir(QString::fromStdString(dir_->path())).absolutePath());
        // The name field is found by its focus: the dialog must open with the cursor there, or the
        // cast gives null.
        auto* edit = qobject_cast<QLineEdit*>(dialog->focusWidget());
        QVERIFY(edit != nullptr);
        // The proposed name has no suffix; the chosen filter supplies one when the user adds none.
        QCOMPARE(edit->text(), QStringLiteral("tape"));
        edit->selectAll();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
        // The dialog is dropped from the event loop, hence the wait. Callers read the file or the
        // failure box right after this.
        QTRY_VERIFY(keypad_->transfer.saveDialog() == nullptr);
    }

    // The file dialog asks before it replaces a file, in a box of its own event loop; this answers Yes.
    void ConfirmReplacing()
    {
        // Must be started before the Enter that accepts the dialog: that key press does not return
        // until the box is answered, and the timer is what still runs inside the box's loop.
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, timer, [timer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Until the box is up, the active modal widget may be the file dialog itself; the cast
            // then gives null and the next tick, 10 ms later, tries again.
            if (box == nullptr || box->button(QMessageBox::Yes) == nullptr)
                return;
            box->button(QMessageBox::Yes)->click();
            // The lambda runs inside the timer's own signal, so the timer may not be deleted on
            // the spot.
            timer->deleteLater();
        });
        timer->start(10);
    }

private slots:
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home_.path().string())); }

    void init()
    {
        dir_ = std::make_unique<TempDir>();
        // The folder has to exist before HOME names it, and HOME has to be set before the window
        // and its dialog are made.
        qputenv("HOME", QByteArray::fromStdString(dir_->path().string()));
        keypad_ = std::make_unique<Keypad>();
        // Shortcuts fire in the active window, so no key may be sent before this.
        QVERIFY(QTest::qWaitForWindowActive(&keypad_->window));
        // The clipboard outlives a test. A known text in it lets a test tell "left alone" from
        // "overwritten".
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
    void cleanup()
    {
        // The window goes first, while the folder it may have a dialog open in still exists.
        keypad_.reset();
        dir_.reset();
    }

    void copy_tape_puts_the_lines_an_empty_line_and_the_display_on_the_clipboard()
    {
        keypad_->Type("5+3=");
        const auto items = keypad_->items();
        keypad_->Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // A number is right-aligned to 16 columns, then come a space and the operator, or a second
        // space where there is none: 15 spaces and "5" make 16. The display follows the empty line
        // without padding.
        QCOMPARE(Clipboard(), QStringLiteral("               5  \n               3 +\n               8 =\n\n8\n"));
        QCOMPARE(keypad_->items(), items);
        QCOMPARE(keypad_->display(), std::string("8"));
        QCOMPARE(keypad_->beep.count(), 0);
    }

    void copy_takes_the_display_and_clears_nothing()
    {
        keypad_->Type("5+3=");
        const auto items = keypad_->items();
        keypad_->Press(Qt::Key_C, Qt::ControlModifier);
        // The bare number, with no line end, unlike the copied tape.
        QCOMPARE(Clipboard(), QStringLiteral("8"));
        // Even a key event that carries the text "c", which alone would clear.
        keypad_->Type("2");
        QTest::sendKeyEvent(QTest::Click, &keypad_->window, Qt::Key_C, QStringLiteral("c"), Qt::ControlModifier);
        QCOMPARE(Clipboard(), QStringLiteral("8"));
        // The 2 stands on the tape as the entry being typed, while the display keeps the last
        // total, 8.
        QCOMPARE(keypad_->items(), ReferenceItems("5+3=2"));
        QCOMPARE(keypad_->display(), std::string("8"));
        QCOMPARE(keypad_->beep.count(), 0);
    }

    // The display paints a total this long elided; the copy is still every digit.
    void copy_takes_a_total_too_long_to_show_whole()
    {
        keypad_->Type("9999999999999999999*9999999999999999999*9999999999999999999*9999999999999999999=");
        const QString whole = QString::fromStdString(keypad_->display());
        // Four factors of 19 nines give (10^19 - 1)^4, just below 10^76, hence 76 digits.
        QCOMPARE(whole.size(), 76);
        // Makes sure the label really shortens this total; otherwise the check on the clipboard
        // would prove nothing.
        QVERIFY(keypad_->window.displayLabel()->shownText() != whole);
        keypad_->Press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), whole);
    }

    void copy_of_an_empty_display_beeps_and_keeps_the_clipboard()
    {
        // Nothing has been typed yet, so the display is empty and "before" from init() must
        // survive.
        keypad_->Press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QStringLiteral("before"));
        QCOMPARE(keypad_->beep.count(), 1);
    }

    void copied_tape_holds_a_conversion_and_leaves_out_the_entry_being_typed()
    {
        keypad_->Type("100=");
        keypad_->ConvertFeet();
        keypad_->Type("2.5*4=12");
        const auto items = keypad_->items();
        keypad_->Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // The conversion's header is not padded to the number column. 2.5 * 4 gives 10.0, one
        // decimal as in 2.5, and the pending 12 has no line here though it is still on the tape
        // below.
        QCOMPARE(Clipboard(),
            QStringLiteral("             100  \n"
                           "             100 =\n"
                           "Foot, US -> Metre\n"
                           "              30 c\n"
                           "             2.5  \n"
                           "               4 *\n"
                           "            10.0 =\n"
                           "\n"
                           "10.0\n"));
        QCOMPARE(keypad_->items(), items);
        QCOMPARE(keypad_->items().back(), std::string("              12  "));
    }

    void the_tape_menu_copies_the_tape()
    {
        keypad_->Type("5+3=");
        QMenu* menu = OpenContextMenu();
        QVERIFY(menu != nullptr);
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        QCOMPARE(texts, (QStringList { QStringLiteral("Copy Tape"), QStringLiteral("Save Tape As...") }));
        Choose(menu, keypad_->transfer.copyTapeAction());
        QTRY_VERIFY(keypad_->transfer.contextMenu() == nullptr);
        QCOMPARE(Clipboard(), QStringLiteral("               5  \n               3 +\n               8 =\n\n8\n"));
    }

    void save_from_the_menu_writes_the_text_print_prints()
    {
        keypad_->Type("100=");
        keypad_->ConvertFeet();
        keypad_->Type("7");
        const auto items = keypad_->items();
        QMenu* menu = OpenContextMenu();
        QVERIFY(menu != nullptr);
        Choose(menu, keypad_->transfer.saveAsAction());
        SaveInDialog(QStringLiteral("saved.txt"));
        // Same layout as the copied tape. The 7 is still being typed, so it is missing and the
        // last line is the display's 30.
        QCOMPARE(FileContent(dir_->path() / "saved.txt"),
            std::string("             100  \n             100 =\nFoot, US -> Metre\n              30 c\n\n30\n"));
        QCOMPARE(keypad_->items(), items);
        QCOMPARE(keypad_->display(), std::string("30"));
        QVERIFY(keypad_->transfer.failureBox() == nullptr);
    }

    void a_csv_name_saves_the_csv_and_quotes_the_header()
    {
        keypad_->Type("100=");
        keypad_->ConvertFeet();
        keypad_->Type("+2=");
        keypad_->Press(Qt::Key_S, Qt::ControlModifier);
        SaveInDialog(QStringLiteral("Tape.CSV"));
        // Rows end in CR LF and the header is quoted because of its comma. "+2=" goes on from the
        // converted 30 to 32. No row for the display follows the tape. The upper-case suffix
        // selects CSV, and the name is kept as typed.
        QCOMPARE(FileContent(dir_->path() / "Tape.CSV"),
            std::string("text,operator,note,was\r\n100,,,\r\n100,=,,\r\n\"Foot, US -> "
                        "Metre\",,,\r\n30,c,,\r\n2,+,,\r\n32,=,,\r\n"));
    }

    void a_name_without_suffix_gets_the_chosen_filters()
    {
        keypad_->Type("5=");
        keypad_->Press(Qt::Key_S, Qt::ControlModifier);
        QFileDialog* dialog = OpenDialog();
        QVERIFY(dialog != nullptr);
        QComboBox* filters = nullptr;
        // The dialog has more than one combo box, so the filter list is recognised by an entry it
        // holds.
        for (QComboBox* combo : dialog->findChildren<QComboBox*>())
            if (combo->findText(QStringLiteral("CSV files (*.csv)")) >= 0)
                filters = combo;
        QVERIFY(filters != nullptr);
        QCOMPARE(filters->currentText(), QStringLiteral("Text files (*.txt)"));
        // The key is sent to the combo box directly and does not move the focus, so SaveInDialog
        // still finds the name field focused.
        QTest::keyClick(filters, Qt::Key_Down);
        QCOMPARE(filters->currentText(), QStringLiteral("CSV files (*.csv)"));
        SaveInDialog(QStringLiteral("plain"));
        QCOMPARE(FileContent(dir_->path() / "plain.csv"), std::string("text,operator,note,was\r\n5,,,\r\n5,=,,\r\n"));
        QVERIFY(!std::filesystem::exists(dir_->path() / "plain.txt"));
    }

    void a_failed_save_says_so_and_changes_nothing()
    {
        keypad_->Type("5+3=");
        const auto items = keypad_->items();
        keypad_->Press(Qt::Key_S, Qt::ControlModifier);
        const auto file = dir_->path() / "gone" / "tape.txt"; // a folder that does not exist
        SaveInDialog(QStringLiteral("gone/tape.txt"));
        QMessageBox* box = keypad_->transfer.failureBox();
        QVERIFY(box != nullptr);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("Save Tape"));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        const QString start = QStringLiteral("The tape could not be saved to %1: ").arg(QString::fromStdString(file));
        // The system's reason after the colon is not pinned to a wording, but there must be one.
        QVERIFY2(box->text().startsWith(start) && box->text().size() > start.size(), qPrintable(box->text()));
        QCOMPARE(keypad_->items(), items);
        QCOMPARE(keypad_->display(), std::string("8"));
        QVERIFY(!std::filesystem::exists(dir_->path() / "gone"));
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(keypad_->transfer.failureBox() == nullptr);
    }

    void a_write_that_fails_midway_leaves_the_old_file_whole()
    {
        const auto file = dir_->Write("tape.txt", "the tape saved before\n");
        // A file-size limit makes the write itself fail, as a full disk would.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        // The soft limit alone is lowered, so it can be raised again without privileges. The old
        // file's 22 bytes fit in 64; the 100000 new ones do not.
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
        const auto failure = WriteWholeFile(QString::fromStdString(file.string()), std::string(100000, '9'));
        // Restored before the checks: the limit holds for the whole process, and a failing QVERIFY
        // would return with it still in force.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, SIG_DFL);
        QVERIFY(failure.has_value());
        QVERIFY(!failure->isEmpty());
        QCOMPARE(FileContent(file), std::string("the tape saved before\n"));
        QCOMPARE(std::distance(std::filesystem::directory_iterator(dir_->path()), {}), 1); // no temporary left
    }

    void a_full_disk_shows_the_failure_box_and_the_old_file_keeps_every_byte()
    {
        FullFilesystem full;
        // Where such a filesystem cannot be had, the test is skipped with the reason given.
        if (!full.unavailable().empty())
            QSKIP(full.unavailable().c_str());
        std::string old = "the tape saved before\n";
        // Every byte value, zero and line ends included, so a conversion or a cut at a null byte
        // would show in the comparison.
        for (int i = 0; i < 256; ++i)
            old += static_cast<char>(i);
        const auto file = full.Write("tape.txt", old);
        keypad_->Type("5+3=");
        keypad_->Press(Qt::Key_S, Qt::ControlModifier);
        QFileDialog* dialog = OpenDialog();
        QVERIFY(dialog != nullptr);
        // The whole path set at once, as a paste would give it, with no completion list in the way.
        auto* edit = qobject_cast<QLineEdit*>(dialog->focusWidget());
        QVERIFY(edit != nullptr);
        edit->setText(QString::fromStdString(file.string()));
        ConfirmReplacing();
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(keypad_->transfer.saveDialog() == nullptr);
        QMessageBox* box = keypad_->transfer.failureBox();
        QVERIFY(box != nullptr);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->text(),
            QStringLiteral("The tape could not be saved to %1: No space left on device")
                .arg(QString::fromStdString(file.string())));
        QCOMPARE(FileContent(file), old);
        QCOMPARE(full.Names(), std::vector<std::string> { "tape.txt" });
        QCOMPARE(keypad_->display(), std::string("8"));
    }

    void csv_names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("csv");
        QTest::newRow("csv") << "/tmp/tape.csv" << true;
        QTest::newRow("upper_case") << "TAPE.CSV" << true;
        QTest::newRow("text") << "tape.txt" << false;
        QTest::newRow("no_suffix") << "tape" << false;
        // The last suffix decides, so ".csv" in the middle does not count, and the row below shows
        // that the dot is required.
        QTest::newRow("csv_inside") << "tape.csv.txt" << false;
        QTest::newRow("only_csv_letters") << "tapecsv" << false;
    }
    void csv_names()
    {
        QFETCH(QString, name);
        QFETCH(bool, csv);
        QCOMPARE(IsCsvName(name), csv);
    }

    void paste_types_a_number_through_the_key_path()
    {
        keypad_->Type("5+");
        // The line end after the number is accepted and types nothing, so a number copied with its
        // line can be pasted.
        QGuiApplication::clipboard()->setText(QStringLiteral("1234.5\n"));
        keypad_->Press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(keypad_->items(), ReferenceItems("5+1234.5"));
        QVERIFY(keypad_->window.button('5')->isDown()); // the last key typed flashes
        keypad_->Type("=");
        QCOMPARE(keypad_->display(), std::string("1239.5"));
        QCOMPARE(keypad_->beep.count(), 0);
    }

    void paste_of_anything_else_beeps_and_changes_nothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("text") << "5+3"
                              << "twelve";
        QTest::newRow("an_expression") << "5+3"
                                       << "2*4=";
        QTest::newRow("a_sign") << "5+3"
                                << "-2";
        // Refused as a whole: the leading 12 must not reach the entry before the letters are
        // noticed.
        QTest::newRow("digits_then_text") << "5+3"
                                          << "12abc";
        QTest::newRow("clear_letter") << "5+3"
                                      << "c";
        // "456" is a number by itself, but after 1.23 it would make 1.23456, five decimals. The 4
        // and 5 that would still fit are not typed either.
        QTest::newRow("a_fifth_decimal_with_the_entry") << "5+1.23"
                                                        << "456";
        QTest::newRow("a_second_point_with_the_entry") << "5+1.2"
                                                       << ".5";
        // Twenty digits, one more than the 19 nines the copy test types.
        QTest::newRow("a_twentieth_significant_digit") << "5+"
                                                       << "10000000000000000001";
        QTest::newRow("empty") << "5+3"
                               << "";
    }
    void paste_of_anything_else_beeps_and_changes_nothing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, clipboard);
        keypad_->Type(typed.toLatin1().constData());
        // Taken after typing, so the comparison covers the half-typed entry as well.
        const auto items = keypad_->items();
        const auto display = keypad_->display();
        QGuiApplication::clipboard()->setText(clipboard);
        keypad_->Press(Qt::Key_V, Qt::ControlModifier);
        // One beep for the whole paste, not one for each character refused.
        QCOMPARE(keypad_->beep.count(), 1);
        QCOMPARE(keypad_->items(), items);
        QCOMPARE(keypad_->display(), display);
        QCOMPARE(Clipboard(), clipboard);
    }
};

} // namespace sumwright

QTEST_MAIN(sumwright::TransferTest)
#include "transfer_test.moc"
