// The tape window over the real keypad window, offscreen: following the live tape, its columns,
// the keys it passes to the calculator and those it keeps, copy, find, print preview, its settings.
#include "convert/config_location.h"
#include "convert/convert_total.h"
#include "convert/unit_record.h"
#include "history/state_location.h"
#include "history/tape_session.h"
#include "shell/window/history_list.h"
#include "shell/window/preferences.h"
#include "shell/window/tape_find_bar.h"
#include "shell/window/tape_keeping.h"
#include "shell/window/tape_line_columns.h"
#include "shell/window/tape_print_dialog.h"
#include "shell/window/tape_search.h"
#include "shell/window/tape_table_model.h"
#include "shell/window/tape_table_view.h"
#include "shell/window/tape_transfer.h"
#include "shell/window/tape_window.h"
#include "shell/window/tape_window_history.h"
#include "shell/window/tape_window_opener.h"
#include "tape/pdf_printer.h"
#include "tape/tape_export.h"
#include "tests/common/temp_dir.h"
#include "tests/window/window_keypad.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>
#include <sstream>

namespace sumwright {
namespace {

// The window program's records, in the state and configuration folders the test has set.
struct TapeKeypad : WindowKeypad {
    // Members are initialised in declaration order, so both helpers exist before the session does,
    // and it is handed to them here instead of in their initialisers. Through it the notes reach
    // what is copied, saved and printed.
    TapeKeypad()
    {
        transfer.SetMarks(session);
        print.SetMarks(session);
    }
    // opener.window() is null until the window has been opened once, so the order here matters.
    // Closing the window does not discard it: opening it again shows the same object, which is why
    // tests may keep the reference.
    TapeWindow& Open()
    {
        opener.Open();
        return *opener.window();
    }
    // The folders are read from the environment at each call, so init has to set the variables
    // before a TapeKeypad is built: the opener's initialiser below already calls this.
    static TapeWindowSettings Settings()
    {
        return { StateDir() / "window.ini", PreferencesPath(ConfigEnvironment::FromProcess()) };
    }
    static std::filesystem::path StateDir() { return StateDirectory(StateEnvironment::FromProcess()); }
    // 100 from "Foot, US" (0.3048) to "Metre": a header, then the " c" line.
    void ConvertFeet()
    {
        // The total is multiplied by the first factor and divided by the second: 100 x 0.3048 / 1
        // = 30.48.
        const UnitRecord feet { "0.3048", "Foot, US" };
        const UnitRecord metres { "1", "Metre" };
        ConvertTotal(calculator.engine, &feet, &metres);
    }

    // Declaration order is construction order here: keeping takes the session and the transfer,
    // and the opener takes the four members above it. Destruction runs backwards, so the opener
    // goes before the objects it was given.
    TapeTransfer transfer { window, calculator.engine };
    TapePrintDialog print { calculator.tape, window.display(), beep };
    TapeSession session { calculator.engine };
    TapeKeeping keeping { window, session, transfer, Options {} };
    TapeWindowOpener opener { window, calculator.engine, transfer, print, session, keeping, Settings() };
};

// Every row of the table as "line|number|op|note|was".
QStringList Rows(const TapeTableModel& model)
{
    // data() without a role asks for the display text, so the rows are what the user sees,
    // thousands separators included. A row still being typed has no line number: a 7 in progress
    // gives "|7|||", and an empty row gives "||||".
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < TapeTableModel::ColumnCount; ++column)
            cells << model.index(row, column).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

bool LastRowInView(const TapeTableView& table)
{
    // With topRow 10 and 20 visible rows, rows 10 to 29 count as in view.
    const int last = table.model()->rowCount() - 1;
    return last >= table.topRow() && last < table.topRow() + table.visibleRows();
}

QStringList PdfLines(const QString& file)
{
    QProcess pdftotext;
    // -raw keeps the text in the order it was drawn, and "-" sends it to standard output. Blank
    // lines and the form feed that ends a page are dropped below, so page breaks do not show in
    // the result.
    pdftotext.start("pdftotext", { "-raw", file, "-" });
    if (!pdftotext.waitForFinished())
        return { "pdftotext did not run" };
    QStringList lines;
    for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\n'))
        if (const QString text = line.trimmed().remove('\f'); !text.isEmpty())
            lines.push_back(text);
    return lines;
}

} // namespace

// Each slot gets new folders and a new TapeKeypad from init, and cleanup takes them down, so no
// tape, setting or stored history passes from one slot to the next. Tests type into the keypad or
// the tape window, then compare the table's rows, the keypad's own items, the display and the beep
// count. Where the expected keypad state comes from a key sequence, a Reference built from those
// keys supplies it. QTRY_ checks wait for results that arrive through the event loop.
class TapeWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDir> state_;
    std::unique_ptr<TempDir> config_;
    std::unique_ptr<TapeKeypad> keypad_;

    TapeWindow& OpenWindow()
    {
        TapeWindow& window = keypad_->Open();
        // Keystrokes and focus checks depend on the window being active. A failure here is just a
        // warning, so the test goes on and its own checks decide.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the tape window did not become active");
        return window;
    }

private slots:
    void init()
    {
        state_ = std::make_unique<TempDir>();
        config_ = std::make_unique<TempDir>();
        qputenv("SUMWRIGHT_STATE_DIR", QByteArray::fromStdString(state_->path().string()));
        qputenv("SUMWRIGHT_CONFIG_DIR", QByteArray::fromStdString(config_->path().string()));
        keypad_ = std::make_unique<TapeKeypad>();
        QVERIFY(QTest::qWaitForWindowActive(&keypad_->window));
    }
    void cleanup()
    {
        // The windows go first, while the folders their settings and history live in still exist;
        // the folders are removed afterwards.
        keypad_.reset();
        state_.reset();
        config_.reset();
    }

    void opens_on_ctrl_t_a_double_click_and_the_tape_menu_never_at_start()
    {
        QCOMPARE(keypad_->opener.window(), nullptr);
        QTest::keyClick(&keypad_->window, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(keypad_->opener.window() != nullptr);
        TapeWindow& window = *keypad_->opener.window();
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Tape - Sumwright"));
        // Differing limits mean the user can resize the window.
        QVERIFY(window.minimumSize() != window.maximumSize());
        QCOMPARE(keypad_->items(), std::vector<std::string>()); // Ctrl+T typed nothing

        window.close();
        QTest::mouseDClick(keypad_->window.tapeView()->viewport(), Qt::LeftButton);
        QVERIFY(window.isVisible());

        window.close();
        QWidget* viewport = keypad_->window.tapeView()->viewport();
        // The request is sent as an event at the viewport's centre, in local and global
        // coordinates, and the menu it produced is then read back from transfer. Triggering the
        // action stands in for clicking its entry.
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, viewport->rect().center(), viewport->mapToGlobal(viewport->rect().center()));
        QApplication::sendEvent(viewport, &event);
        QMenu* menu = keypad_->transfer.contextMenu();
        QVERIFY(menu != nullptr);
        QVERIFY(menu->actions().contains(keypad_->opener.openAction()));
        keypad_->opener.openAction()->trigger();
        QVERIFY(window.isVisible());
    }

    void follows_the_live_tape_with_numbered_lines_and_the_row_being_typed_last()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("12.5+4.25=");
        keypad_->ConvertFeet();
        keypad_->Type("*2=7");
        // 16.75 feet are 5.1054 metres, shown as 5.11; doubled, that is 10.2108, shown as 10.21.
        // Doubling the rounded 5.11 would show 10.22, so this also checks that rounding stays in
        // the display.
        QCOMPARE(Rows(*window.model()),
            (QStringList { "1|12.5|||", "2|4.25|+||", "3|16.75|=||", "4|Foot, US -> Metre|||", "5|5.11|c||", "6|2|*||",
                "7|10.21|=||", "|7|||" }));
        keypad_->Type("C");
        QCOMPARE(window.model()->rowCount(), 0);
        keypad_->Type("3+");
        QCOMPARE(Rows(*window.model()), (QStringList { "1|3|||", "||||" }));
    }

    void the_newest_line_stays_in_view_unless_the_user_scrolled_away()
    {
        TapeWindow& window = OpenWindow();
        TapeTableView& table = *window.table();
        for (int i = 0; i < 200; ++i)
            keypad_->Type("1+");
        QCoreApplication::processEvents();
        QVERIFY(LastRowInView(table));
        // The scroll bar counts rows, so 10 puts row 10 at the top. Two more lines then arrive at
        // the end, and the top row must not move.
        table.verticalScrollBar()->setValue(10);
        keypad_->Type("2+3+");
        QCoreApplication::processEvents();
        QCOMPARE(table.topRow(), 10);
        QVERIFY(!LastRowInView(table));
        // Back at the end, it follows again.
        QTest::keyClick(&table, Qt::Key_End);
        keypad_->Type("4+5+");
        QCoreApplication::processEvents();
        QVERIFY(LastRowInView(table));
    }

    void thousands_separators_in_this_window_only_and_kept_between_runs()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("1234567.5+1000=");
        QAction* thousands = window.action(QStringLiteral("Thousands Separator"));
        QVERIFY(thousands != nullptr && !thousands->isChecked());
        thousands->trigger();
        // The same number is checked in three places: grouped in the table, plain in the keypad's
        // items and plain in the tape's text. Its 18 characters are the number right-aligned in 16
        // columns, then a space and the operator's place, blank for a first entry.
        QCOMPARE(
            Rows(*window.model()), (QStringList { "1|1,234,567.5|||", "2|1,000|+||", "3|1,235,567.5|=||", "||||" }));
        QCOMPARE(keypad_->items().front(), std::string("       1234567.5  "));
        QCOMPARE(TapeText(keypad_->calculator.tape, keypad_->display()).substr(0, 18), "       1234567.5  ");
        // Read through a separate QSettings, so the choice is known to be in the file and not
        // merely remembered by the window.
        QCOMPARE(
            QSettings(QString::fromStdString(TapeKeypad::Settings().preferencesFile().string()), QSettings::IniFormat)
                .value("TapeWindow/thousandsSeparator")
                .toBool(),
            true);
        QVERIFY(keypad_->Settings().ThousandsSeparator());
    }

    void the_separator_groups_integer_digits_only_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("short") << "999"
                               << "999";
        QTest::newRow("four") << "1000"
                              << "1,000";
        QTest::newRow("decimals_untouched") << "12345.6789"
                                            << "12,345.6789";
        // The sign does not count as a digit, so the first group after it is the single 1. A
        // number that starts with the point, as in the next row, has no integer digits to group.
        QTest::newRow("negative") << "-1234567"
                                  << "-1,234,567";
        QTest::newRow("point_first") << ".5"
                                     << ".5";
        // Too long for a 64-bit integer, so grouping has to work on the characters of the text.
        QTest::newRow("thirty_digits") << "1000000000000000000000000000000.00"
                                       << "1,000,000,000,000,000,000,000,000,000,000.00";
        // A conversion header shares the number column, so text that is not a number has to come
        // through unchanged.
        QTest::newRow("header_text") << "Foot, US -> Metre"
                                     << "Foot, US -> Metre";
    }
    // Qt Test pairs this slot with the one above by the _data suffix and runs it once for each row
    // added there. Its body is below the class.
    void the_separator_groups_integer_digits_only();

    void calculator_keys_typed_here_reach_the_keypad_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("sum") << "5+3=";
        QTest::newRow("operators") << "200%5=*2/4-1=";
        QTest::newRow("backspace_is_ce") << "12+\b3=";
        QTest::newRow("enter_is_equals") << "7+8\r";
        QTest::newRow("clear") << "5+3=c2";
        QTest::newRow("refused_letter_beeps") << "5x+1=";
    }
    void calculator_keys_typed_here_reach_the_keypad()
    {
        QFETCH(QString, keys);
        TapeWindow& window = OpenWindow();
        // The keys go to the table, not the keypad, so they arrive only if the tape window passes
        // them on. Items, display and beeps must then equal those of a Reference built from the
        // same string.
        QTest::keyClicks(window.table(), keys);
        const Reference reference(keys.toStdString());
        QCOMPARE(keypad_->items(), reference.items());
        QCOMPARE(keypad_->display(), reference.display.Text());
        QCOMPARE(keypad_->beep.count(), reference.beep.count());
        QVERIFY(window.isActiveWindow()); // typing leaves the keyboard with this window
    }

    void navigation_keys_and_escape_never_type_or_clear()
    {
        TapeWindow& window = OpenWindow();
        // The unfinished 4 makes leaks visible: a key that got through as equals, backspace or
        // clear would change the items. The display goes on showing the last total, 8, because the
        // 4 has not been entered.
        keypad_->Type("5+3=4");
        const auto items = keypad_->items();
        TapeTableView* table = window.table();
        for (const Qt::Key key : { Qt::Key_Up, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End,
                 Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Escape })
            QTest::keyClick(table, key);
        QCOMPARE(keypad_->items(), items);
        QCOMPARE(keypad_->display(), std::string("8"));
        QCOMPARE(keypad_->beep.count(), 0);
        QTest::keyClick(table, Qt::Key_Home);
        QCOMPARE(table->currentIndex().row(), 0);
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->currentIndex().row(), 1);
        QCOMPARE(table->SelectedRows(), std::vector<int> { 1 });
        QTest::keyClick(table, Qt::Key_End);
        // Rows 0 to 2 are 5, 3 + and 8 =; row 3 holds the 4 being typed, so End reaches that row
        // too.
        QCOMPARE(table->currentIndex().row(), 3);
    }

    void the_keypad_windows_shortcuts_act_here_too()
    {
        TapeWindow& window = OpenWindow();
        TapeTableView* table = window.table();
        // C puts 5+3= away and starts a new tape with 7+. The first Ctrl+Shift+T brings the old
        // tape back and puts 7+ in its place, so the second one returns to 7+.
        keypad_->Type("5+3=C7+");
        QTest::keyClick(table, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier); // Reopen Last Tape
        QCOMPARE(keypad_->items(), Reference("5+3=").items());
        QTest::keyClick(table, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier); // and back
        QCOMPARE(keypad_->items(), Reference("7+").items());
        // Pasted digits act as typed ones: 42 follows 7+ as the number in progress.
        QGuiApplication::clipboard()->setText(QStringLiteral("42"));
        QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(keypad_->items(), Reference("7+42").items());
        QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(window.saveDialog() != nullptr);
        QCOMPARE(window.saveDialog()->windowModality(), Qt::WindowModal);
        // A window-modal dialog blocks input to the window it belongs to, so it is closed before
        // more keys are sent to the table.
        window.saveDialog()->close();
        QCOMPARE(keypad_->beep.count(), 0);
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier); // nothing to undo: a beep
        QCOMPARE(keypad_->beep.count(), 1);
        QTest::keyClick(table, Qt::Key_P, Qt::ControlModifier); // PRINT's own dialog
        QVERIFY(keypad_->print.isOpen());
        // PRINT's dialog has no owner that would close it along with this window, so it is closed
        // here and does not linger into later slots.
        for (QWidget* open : QApplication::topLevelWidgets())
            if (qobject_cast<QPrintDialog*>(open) != nullptr)
                open->close();
    }

    void copy_takes_the_selected_rows_else_the_display()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("5+3=");
        // No row is selected yet, so the display's 8 is copied. Home and Shift+Down then select
        // rows 0 and 1, and those lines are copied instead, aligned as on the keypad's tape.
        QTest::keyClick(window.table(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("8"));
        QTest::keyClick(window.table(), Qt::Key_Home);
        QTest::keyClick(window.table(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(window.table(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("               5  \n               3 +\n"));
        QTest::keyClick(window.table(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
            QString::fromStdString(TapeText(keypad_->calculator.tape, keypad_->display())));
        // The letter c is also the clear key, so an unchanged tape shows that both copy shortcuts
        // were kept from the calculator.
        QCOMPARE(keypad_->items(), Reference("5+3=").items());
    }

    void find_moves_to_each_match_in_turn_and_wraps()
    {
        TapeWindow& window = OpenWindow();
        // Counted from 0, the rows become 12.5, 4.25 +, 16.75 =, the header, 5.11 c, 4 and 4 =.
        // The row numbers expected below refer to this list.
        keypad_->Type("12.5+4.25=");
        keypad_->ConvertFeet();
        keypad_->Type("4=");
        QTest::keyClick(window.table(), Qt::Key_F, Qt::ControlModifier);
        TapeFindBar* bar = window.findBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->field()->hasFocus());
        QTest::keyClicks(bar->field(), QStringLiteral("FOOT"));
        QTRY_COMPARE(window.table()->currentIndex().row(), 3); // case-insensitive, over a header
        // Ctrl+A makes the next text replace the old one. The search for 4 goes on from row 3,
        // passes the 5.11 although its unrounded value is 5.1054, and stops at row 5.
        QTest::keyClick(bar->field(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(bar->field(), QStringLiteral("4"));
        QTRY_COMPARE(window.table()->currentIndex().row(), 5);
        QTest::keyClick(bar->field(), Qt::Key_F3);
        QTRY_COMPARE(window.table()->currentIndex().row(), 6);
        QTest::keyClick(bar->field(), Qt::Key_F3);
        QTRY_COMPARE(window.table()->currentIndex().row(), 1); // wraps round to 4.25
        // Searching backwards wraps as well: from row 1, the first match, to row 6, the last.
        QTest::keyClick(bar->field(), Qt::Key_F3, Qt::ShiftModifier);
        QTRY_COMPARE(window.table()->currentIndex().row(), 6);
        QTest::keyClick(bar->field(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(bar->field(), QStringLiteral("1,2")); // separators are not on the tape
        QTRY_VERIFY(!window.search()->running());
        QCOMPARE(window.findBar()->outcome(), QStringLiteral("Not found"));
        QCOMPARE(window.table()->currentIndex().row(), 6);
        // Escape hides the bar and hands the keyboard back to the table, so that calculator keys
        // typed next are passed on again.
        QTest::keyClick(bar->field(), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QVERIFY(window.table()->hasFocus());
        QCOMPARE(keypad_->beep.count(), 0);
    }

    void find_runs_in_steps_and_typing_goes_on_meanwhile()
    {
        TapeWindow& window = OpenWindow();
        for (int i = 0; i < 100000; ++i) {
            // The keys go straight to the engine, past the keypad window, and one processEvents
            // afterwards lets the windows catch up with the long tape.
            keypad_->calculator.engine.PressKey('1');
            keypad_->calculator.engine.PressKey('+');
        }
        QCoreApplication::processEvents();
        window.findBar()->Open();
        QTest::keyClicks(window.findBar()->field(), QStringLiteral("9"));
        // Nothing in 100000 lines of "1 +" holds a 9; the search is still looking after one step.
        QVERIFY(window.search()->running());
        // The focus has to leave the search field first, or 2= would be added to the search text.
        window.table()->setFocus();
        QTest::keyClicks(window.table(), QStringLiteral("2="));
        QCOMPARE(keypad_->items()[100000], std::string("               2 +"));
        QVERIFY(window.search()->running());
        // The default wait of QTRY_VERIFY is five seconds; a search through this many lines is
        // given sixty.
        QTRY_VERIFY_WITH_TIMEOUT(!window.search()->running(), 60000);
        QCOMPARE(window.findBar()->outcome(), QStringLiteral("Not found"));
    }

    void print_preview_draws_exactly_what_print_prints()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("100=");
        keypad_->ConvertFeet();
        keypad_->Type("7");
        window.action(QStringLiteral("Print Preview..."))->trigger();
        QPrintPreviewDialog* preview = window.printPreview();
        QVERIFY(preview != nullptr);
        QCOMPARE(preview->windowModality(), Qt::WindowModal);
        TempDir dir;
        const QString drawn = QString::fromStdString((dir.path() / "preview.pdf").string());
        {
            // The inner block destroys the printer before the file is read, so the PDF is complete
            // by then. Emitting paintRequested asks for the pages in the way the preview does when
            // it needs them drawn.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(drawn);
            emit preview->paintRequested(&printer);
        }
        const std::string printed = (dir.path() / "printed.pdf").string();
        PdfPrinter pdf;
        std::ostringstream err;
        QVERIFY(pdf.Print(keypad_->calculator.tape, keypad_->display(), printed, err));
        QCOMPARE(PdfLines(drawn), PdfLines(QString::fromStdString(printed)));
        // 100 feet are 30.48 metres, printed as 30, without decimals like the 100 that was
        // entered. The last 30 is the display; the 7 being typed appears nowhere.
        QCOMPARE(PdfLines(drawn), (QStringList { "100", "100 =", "Foot, US -> Metre", "30 c", "30" }));
        preview->close();
    }

    // The preview's own printing would write a PDF file in place and drop its errors; its Print
    // button hands over to PRINT, whose file is written whole or not at all.
    void print_in_the_preview_is_print()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("100=");
        window.action(QStringLiteral("Print Preview..."))->trigger();
        // The dialog is expected to be deleted once PRINT takes over. QPointer turns null when
        // that happens, where a plain pointer would dangle.
        QPointer<QPrintPreviewDialog> preview = window.printPreview();
        QVERIFY(preview != nullptr);
        QAction* print = nullptr;
        // The button's action belongs to Qt's own dialog, so it is found by its visible text,
        // which assumes an untranslated user interface.
        for (QAction* action : preview->findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("Print"))
                print = action;
        }
        QVERIFY(print != nullptr);
        // Were the dialog's own printing still there, its modal dialog would stop the test here.
        QTimer::singleShot(5000, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        print->trigger();
        QTRY_VERIFY(preview.isNull());
        QVERIFY(keypad_->print.isOpen());
    }

    void place_and_size_are_kept_in_window_ini()
    {
        TapeWindow& window = OpenWindow();
        window.resize(520, 410);
        window.close();
        QVERIFY(std::filesystem::exists(TapeKeypad::StateDir() / "window.ini"));
        // A second window is built from settings read anew, so the size it takes has to come from
        // the file the first one wrote on closing. The settings are declared before the window and
        // so outlive it.
        TapeWindowSettings settings = keypad_->Settings();
        TapeWindow again(TapeWindowParts { keypad_->window, keypad_->calculator.engine, keypad_->transfer,
            keypad_->print, settings, keypad_->session, keypad_->keeping });
        QCOMPARE(again.size(), QSize(520, 410));
    }

    void a_note_is_written_with_f2_shown_copied_and_undone()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("12.50+4.25=");
        TapeTableView* table = window.table();
        QTest::keyClick(table, Qt::Key_Home);
        table->setCurrentIndex(window.model()->index(0, TapeTableModel::LineColumn));
        QTest::keyClick(table, Qt::Key_F2); // on the line number: its row's first cell that can be edited
        auto* number = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(number != nullptr);
        QCOMPARE(number->text(), QStringLiteral("12.50"));
        // Escape abandons the number editor, so 12.50 stays as it was and the note can be edited
        // next.
        QTest::keyClick(number, Qt::Key_Escape);
        table->setCurrentIndex(window.model()->index(0, TapeTableModel::NoteColumn));
        QTest::keyClick(table, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        // The text holds digits and the letter c, which are calculator keys; while the editor is
        // open they have to land in the note.
        QTest::keyClicks(editor, QStringLiteral("lunch 12"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(
            window.model()->index(0, TapeTableModel::NoteColumn).data().toString(), QStringLiteral("lunch 12"));
        QCOMPARE(keypad_->items(), Reference("12.50+4.25=").items()); // typing in the note typed nothing
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        // After the number, two columns belong to the operator, blank here, and two more spaces
        // set off the note.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("           12.50    lunch 12\n"));
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("           12.50    lunch 12\n")));

        // Ctrl+Z takes the note away and leaves the calculation typed before it alone, because the
        // note was the latest change; Ctrl+Shift+Z puts it back.
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.model()->index(0, TapeTableModel::NoteColumn).data().toString(), QString());
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window.model()->index(0, TapeTableModel::NoteColumn).data().toString(), QStringLiteral("lunch 12"));
        QCOMPARE(keypad_->items(), Reference("12.50+4.25=").items()); // the keypad's tape shows no notes
        QCOMPARE(keypad_->beep.count(), 0);
    }

    void f2_on_a_number_corrects_it_and_every_later_line_follows()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("12.50+4.25+7.10=");
        TapeTableView* table = window.table();
        table->setCurrentIndex(window.model()->index(0, TapeTableModel::NumberColumn));
        QTest::keyClick(table, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->text(), QStringLiteral("12.50"));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("12.05"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(keypad_->items(), Reference("12.05+4.25+7.10=").items());
        QCOMPARE(keypad_->display(), std::string("23.40"));
        QCOMPARE(window.model()->index(0, TapeTableModel::WasColumn).data().toString(), QStringLiteral("was 12.50"));
        QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("2 lines changed"));
        // Recalculating the later lines must not cost the user their place: the corrected cell is
        // still the current one.
        QCOMPARE(table->currentIndex(), window.model()->index(0, TapeTableModel::NumberColumn));

        // Undone from the keypad window, made again from this one.
        QTest::keyClick(&keypad_->window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(keypad_->items(), Reference("12.50+4.25+7.10=").items());
        QCOMPARE(window.model()->index(0, TapeTableModel::WasColumn).data().toString(), QString());
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(keypad_->display(), std::string("23.40"));
        QCOMPARE(keypad_->beep.count(), 0);
    }

    void a_double_click_on_an_operator_changes_it()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("12.50+4.25=");
        TapeTableView* table = window.table();
        QCoreApplication::processEvents();
        // The cell's rectangle depends on the table being laid out, hence the processEvents before
        // it.
        const QPoint at = table->visualRect(window.model()->index(1, TapeTableModel::OperatorColumn)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("*"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(keypad_->items(), Reference("12.50*4.25=").items());
        // The old text includes the operator, because that is what changed: the line was 4.25 +
        // and is now 4.25 *.
        QCOMPARE(window.model()->index(1, TapeTableModel::WasColumn).data().toString(), QStringLiteral("was 4.25 +"));
    }

    void lines_that_cannot_be_corrected_say_why_and_nothing_changes()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("12.50+4.25=");
        TapeTableView* table = window.table();
        QTest::keyClick(table, Qt::Key_Home);
        // A total's number, and the operator of the entry that began the calculation.
        const struct {
            int row;
            int column;
            const char* why;
        } refused[] = {
            { 2, TapeTableModel::NumberColumn, "line 3 is a total, which follows from the entries" },
            { 0, TapeTableModel::OperatorColumn, "line 1 began a calculation and has no operator to change" },
        };
        // No editor may open on these cells. The reason appears in the status bar as soon as F2 is
        // pressed.
        for (const auto& cell : refused) {
            table->setCurrentIndex(window.model()->index(cell.row, cell.column));
            QTest::keyClick(table, Qt::Key_F2);
            QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr);
            QCOMPARE(window.statusBar()->currentMessage(), QString::fromUtf8(cell.why));
        }
        // A number the keypad would not take is refused before anything changes.
        table->setCurrentIndex(window.model()->index(1, TapeTableModel::NumberColumn));
        QTest::keyClick(table, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        editor->selectAll();
        // Five decimals are one more than the four allowed. The editor does open on this cell, so
        // the refusal comes when Return commits the text.
        QTest::keyClicks(editor, QStringLiteral("1.23456"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(window.statusBar()->currentMessage(),
            QStringLiteral("Line 2 stays as it was: a number has at most 4 decimals"));
        QCOMPARE(keypad_->items(), Reference("12.50+4.25=").items());
        // The one beep belongs to the refused number; the two cells on which no editor opened made
        // none.
        QCOMPARE(keypad_->beep.count(), 1);
    }

    void a_double_click_on_the_note_column_edits_and_escape_keeps_the_note()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("5+3=");
        TapeTableView* table = window.table();
        QCoreApplication::processEvents();
        const QModelIndex note = window.model()->index(1, TapeTableModel::NoteColumn);
        // A double-click is a press, a release, then the double-click event, as a real mouse sends them.
        const QPoint at = table->visualRect(note).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QTest::keyClicks(editor, QStringLiteral("bus"));
        // Escape drops the text typed so far, so the note is still empty, and b, u and s have not
        // reached the calculator either.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(note.data().toString(), QString());
        QCOMPARE(keypad_->items(), Reference("5+3=").items());
        // The in-progress row has no line, so no note.
        const QModelIndex typing = window.model()->index(window.model()->rowCount() - 1, TapeTableModel::NoteColumn);
        QVERIFY(!(typing.flags() & Qt::ItemIsEditable));
        // A note past 500 characters is refused, said why, with a beep.
        QVERIFY(!window.model()->setData(note, QString(501, QLatin1Char('x')), Qt::EditRole));
        QCOMPARE(note.data().toString(), QString());
        // The single beep comes from the refused 501 characters; leaving the editor with Escape
        // made no sound.
        QCOMPARE(keypad_->beep.count(), 1);
    }

    void notes_reach_the_saved_csv_and_the_printed_pages()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("12.50+4.25=");
        QVERIFY(!keypad_->session.SetNote(1, "lunch"));
        QVERIFY(!keypad_->session.SetNote(3, "total, with \"tip\""));
        TempDir dir;
        window.SaveAs();
        QFileDialog* dialog = window.saveDialog();
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        const QString csv = QString::fromStdString((dir.path() / "tape.csv").string());
        emit dialog->fileSelected(csv); // as accepting the dialog with that name does
        dialog->close();
        QTRY_VERIFY(std::filesystem::exists(dir.path() / "tape.csv"));
        // Lines end in CR LF. The note with a comma and quotes is enclosed in quotes and has its
        // inner quotes doubled, while the plain note, lunch, is written bare. The last field is
        // empty because no line was corrected.
        QCOMPARE(FileContent(dir.path() / "tape.csv"),
            std::string(
                "text,operator,note,was\r\n12.50,,lunch,\r\n4.25,+,,\r\n16.75,=,\"total, with \"\"tip\"\"\",\r\n"));

        window.PrintPreview();
        QPrintPreviewDialog* preview = window.printPreview();
        QVERIFY(preview != nullptr);
        const QString pdf = QString::fromStdString((dir.path() / "preview.pdf").string());
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            emit preview->paintRequested(&printer);
        }
        // A note follows its line's number and operator. The final 16.75 is the display, which
        // carries no note.
        QCOMPARE(PdfLines(pdf), (QStringList { "12.50 lunch", "4.25 +", "16.75 = total, with \"tip\"", "16.75" }));
        preview->close();
    }

    void the_grand_total_sums_the_totals_at_equals_lines_only()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("12.5+4.25=");
        keypad_->ConvertFeet(); // 5.1054 c: a converted total, not a total of "="
        keypad_->Type("*2=3+");
        // The totals at = are 16.75 and 10.2108, together 26.9608, shown as 26.96. Counting the
        // converted 5.1054 as well would give 32.07. The 3 entered after them is the one entry of
        // the new calculation.
        QTRY_COMPARE(window.statusLine()->text(), QStringLiteral("Entries: 1    Total: 3.00    Grand total: 26.96"));
        keypad_->Type("C");
        QTRY_COMPARE(window.statusLine()->text(), QStringLiteral("Entries: 0    Total: 0    Grand total: 0"));
    }

    void the_history_lists_stored_tapes_and_shows_one_read_only()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("5+3=C7+1=");
        // Flushed first, so that both tapes are stored by the time the list is filled.
        keypad_->keeping.history()->Flush();
        QTest::keyClick(window.table(), Qt::Key_H, Qt::ControlModifier);
        HistoryList* history = window.historyList();
        QVERIFY(history->isVisible());
        QTreeWidget* list = history->list();
        QVERIFY(list->hasFocus());
        QCOMPARE(list->topLevelItemCount(), 2);
        QVERIFY(list->topLevelItem(0)->text(0).endsWith(QStringLiteral("(current)")));
        // The id of a stored tape travels in the user data of the first column, and the visible
        // title shows the same number. Item 0 is the current tape, item 1 the one before it, and
        // the third column gives that tape's three lines.
        const qint64 first = list->topLevelItem(1)->data(0, Qt::UserRole).value<qint64>();
        QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("Tape %1").arg(first));
        QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("3"));
        // The current tape cannot be deleted: the Delete key asks nothing.
        list->setCurrentItem(list->topLevelItem(0));
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(window.history()->deleteBox(), nullptr);

        list->setCurrentItem(list->topLevelItem(1));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(window.windowTitle(), QStringLiteral("Tape %1 (read-only) - Sumwright").arg(first));
        QVERIFY(window.table()->hasFocus());
        // Three rows and none for typing: a stored tape takes no new entry.
        QCOMPARE(Rows(*window.model()), (QStringList { "1|5|||", "2|3|+||", "3|8|=||" }));
        QTRY_COMPARE(window.statusLine()->text(), QStringLiteral("Entries: 0    Total: 8    Grand total: 8"));
        QVERIFY(!(window.model()->flags(window.model()->index(0, TapeTableModel::NoteColumn)) & Qt::ItemIsEditable));
        QTest::keyClick(window.table(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // The whole text is the lines, an empty line and the total. The lines are those of the
        // tape on show, not the 7+1= that the keypad still holds.
        QCOMPARE(QGuiApplication::clipboard()->text(),
            QStringLiteral("               5  \n               3 +\n               8 =\n\n8\n"));

        // A key for the calculator brings back the current tape, and types.
        QTest::keyClicks(window.table(), QStringLiteral("2"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Tape - Sumwright"));
        QCOMPARE(keypad_->items(), Reference("7+1=2").items());
        // The rows are 7, 1 +, 8 = and the 2 being typed.
        QCOMPARE(window.model()->rowCount(), 4);
    }

    void a_stored_tape_shows_its_corrections_read_only()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("5+3=");
        QVERIFY(!keypad_->session.Correct(2, "4"));
        keypad_->keeping.history()->Flush();
        const std::int64_t id = keypad_->session.storedId();
        keypad_->Type("C7+1=");
        // An empty result again means success, here that the tape was found and is on show.
        QVERIFY(!window.ShowStored(id));
        QCOMPARE(Rows(*window.model()), (QStringList { "1|5|||", "2|4|+||was 3 +", "3|9|=||" }));
        window.table()->setCurrentIndex(window.model()->index(1, TapeTableModel::NumberColumn));
        QTest::keyClick(window.table(), Qt::Key_F2);
        QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("a stored tape is read-only"));
    }

    void a_stored_tape_is_reopened_or_deleted_from_the_list()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("5+3=C7+1=");
        keypad_->keeping.history()->Flush();
        window.history()->ShowList(true);
        QTreeWidget* list = window.historyList()->list();
        list->setCurrentItem(list->topLevelItem(1));
        const qint64 first = list->topLevelItem(1)->data(0, Qt::UserRole).value<qint64>();
        // Reopening makes the first tape current under its old id instead of storing a copy: after
        // Refresh it is still item 1, and the "(current)" mark has moved to it.
        window.history()->Reopen(first);
        QCOMPARE(keypad_->items(), Reference("5+3=").items());
        QCOMPARE(keypad_->session.storedId(), first);
        keypad_->keeping.history()->Flush();
        window.history()->Refresh();
        QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("Tape %1 (current)").arg(first));

        list->setCurrentItem(list->topLevelItem(0));
        const qint64 second = list->topLevelItem(0)->data(0, Qt::UserRole).value<qint64>();
        // The second tape is no longer the current one, so Delete now asks. No leaves both tapes
        // in the list; Yes removes this one.
        QTest::keyClick(list, Qt::Key_Delete);
        QMessageBox* box = window.history()->deleteBox();
        QVERIFY(box != nullptr);
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        box->button(QMessageBox::No)->click();
        QCOMPARE(list->topLevelItemCount(), 2);
        QTest::keyClick(list, Qt::Key_Delete);
        window.history()->deleteBox()->button(QMessageBox::Yes)->click();
        QTRY_COMPARE(list->topLevelItemCount(), 1);
        QVERIFY(window.ShowStored(second).has_value()); // gone from the history
    }

    void delete_all_leaves_the_current_tape_and_ends_a_read_only_view()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("5+3=C7+1=");
        keypad_->keeping.history()->Flush();
        window.history()->ShowList(true);
        QTreeWidget* list = window.historyList()->list();
        QCOMPARE(list->topLevelItemCount(), 2);
        // The tape on show is among those about to be deleted, so the window has to fall back to
        // the live tape.
        window.history()->View(list->topLevelItem(1)->data(0, Qt::UserRole).value<qint64>());
        QVERIFY(window.stored() != nullptr);
        keypad_->keeping.deleteAllAction()->trigger();
        QMessageBox* box = keypad_->keeping.deleteAllBox();
        QVERIFY(box != nullptr);
        box->button(QMessageBox::Yes)->click();
        QTRY_COMPARE(window.windowTitle(), QStringLiteral("Tape - Sumwright"));
        // Two tapes become one: the current tape is spared and keeps its mark.
        QTRY_COMPARE(list->topLevelItemCount(), 1);
        QVERIFY(list->topLevelItem(0)->text(0).endsWith(QStringLiteral("(current)")));
        QCOMPARE(keypad_->items(), Reference("7+1=").items());
    }

    void retention_and_keeping_are_chosen_in_the_history_menu()
    {
        TapeWindow& window = OpenWindow();
        QMenu* menu = window.menu(QStringLiteral("&History"));
        QVERIFY(menu != nullptr);
        QStringList texts;
        // Separators have no text and would add empty strings to the list.
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        QCOMPARE(texts,
            (QStringList { "Stored Tapes", "Reopen Last Tape", "Rename Tape...", "Keep Tapes Between Runs",
                "Keep Tapes For", "Delete All..." }));
        QMenu* keepFor = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Keep Tapes For"))
                keepFor = action->menu();
        QVERIFY(keepFor != nullptr);
        QStringList choices;
        // The star marks the checked choice. In a new configuration folder that is 365 Days, the
        // default.
        for (QAction* action : keepFor->actions())
            choices << action->text() + (action->isChecked() ? QStringLiteral("*") : QString());
        QCOMPARE(choices, (QStringList { "30 Days", "90 Days", "365 Days*", "Forever" }));
        keepFor->actions()[1]->trigger();
        QCOMPARE(ReadPreferences(TapeKeypad::Settings().preferencesFile()).retentionDays, 90);
        keepFor->actions()[3]->trigger();
        // Forever is stored as 0 days, so code that reads retentionDays has to take 0 as no limit.
        QCOMPARE(ReadPreferences(TapeKeypad::Settings().preferencesFile()).retentionDays, 0);
    }

    void the_current_tape_can_be_named()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("5+3=");
        window.history()->Rename();
        QInputDialog* dialog = window.history()->renameDialog();
        QVERIFY(dialog != nullptr);
        // Rename returns while its dialog is still open, so the test can fill in the name and
        // accept it from here.
        dialog->setTextValue(QStringLiteral("groceries"));
        dialog->accept();
        QCOMPARE(keypad_->session.document().name(), std::string("groceries"));
        // A rename is an undo step like the others: Ctrl+Z takes the name back, which leaves it
        // empty as before.
        QTest::keyClick(window.table(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(keypad_->session.document().name(), std::string());
    }

    void assistive_technology_reads_rows_cells_and_the_status_line()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("12.50+4.25=7");
        QVERIFY(!keypad_->session.SetNote(1, "lunch"));
        QCoreApplication::processEvents();
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window.table());
        QVERIFY(table != nullptr);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Tape"));
        QAccessibleTableInterface* cells = table->tableInterface();
        QVERIFY(cells != nullptr);
        QCOMPARE(cells->rowCount(), 4);
        QCOMPARE(cells->columnCount(), 5);
        // Three lines and the row being typed make four rows; with five columns that is 20
        // children.
        QCOMPARE(table->childCount(), 20);
        QStringList read;
        for (int row = 0; row < cells->rowCount(); ++row) {
            QStringList line { cells->rowDescription(row) };
            for (int column = 0; column < cells->columnCount(); ++column) {
                QAccessibleInterface* cell = cells->cellAt(row, column);
                QCOMPARE(cell->role(), QAccessible::Cell);
                // Children are numbered row by row: row 1, column 3 is child 8.
                QCOMPARE(table->indexOfChild(cell), row * 5 + column);
                QCOMPARE(cells->cellAt(row, column), cell); // the same cell each time it is asked for
                line << cell->text(QAccessible::Name);
            }
            read << line.join(QLatin1Char('|'));
        }
        // Each entry is the row's description followed by its five cells. The row being typed has
        // no line number to be announced by, so its description says what it is instead.
        QCOMPARE(read,
            (QStringList { "Line 1|1|12.50||lunch|", "Line 2|2|4.25|+||", "Line 3|3|16.75|=||", "Being typed||7|||" }));
        QCOMPARE(cells->columnDescription(TapeTableModel::NoteColumn), QStringLiteral("Note"));
        QVERIFY(cells->cellAt(0, TapeTableModel::NoteColumn)->state().editable);
        QTest::keyClick(window.table(), Qt::Key_Home);
        QCOMPARE(cells->selectedRows(), QList<int> { 0 });
        QVERIFY(cells->cellAt(0, TapeTableModel::NumberColumn)->state().focused);

        QAccessibleInterface* status = QAccessible::queryAccessibleInterface(window.statusLine());
        // The 7 has not been entered, so there are no entries yet and the total is still the one
        // at =.
        QTRY_COMPARE(
            status->text(QAccessible::Name), QStringLiteral("Entries: 0    Total: 16.75    Grand total: 16.75"));
        // Lines that go are no longer offered.
        keypad_->Type("C");
        QCOMPARE(cells->rowCount(), 0);
        // The table's interface stays in use while its rows go, so asking for a child that has
        // gone must give null and not an old cell.
        QCOMPARE(table->child(0), nullptr);
    }

    void the_status_line_follows_the_calculation()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("5+3=2");
        // Case matters in this match: "Total:" is not found inside "Grand total:". The 2 is still
        // being typed here, so the total stays 8; the * then enters it as the start of a new
        // calculation, whose total is 2.
        QTRY_VERIFY(window.statusLine()->text().contains(QStringLiteral("Total: 8")));
        keypad_->Type("*");
        QTRY_VERIFY(window.statusLine()->text().contains(QStringLiteral("Total: 2")));
    }
};

void TapeWindowTest::the_separator_groups_integer_digits_only()
{
    // QFETCH looks a column up by the variable's name and type, so both must match what addColumn
    // declared.
    QFETCH(QString, number);
    QFETCH(QString, grouped);
    QCOMPARE(QString::fromStdString(WithThousandsSeparators(number.toStdString())), grouped);
}

} // namespace sumwright

// QTEST_MAIN supplies a main that creates the QApplication and runs the slots. The test class is
// declared in this source file, so its moc output has to be included here too, after the class.
QTEST_MAIN(sumwright::TapeWindowTest)
#include "tape_window_test.moc"
