// The tape window over the real keypad window, offscreen: following the live tape, its columns,
// the keys it passes to the calculator and those it keeps, copy, find, print preview, its settings.
#include "convert/convert_total.h"
#include "convert/unit_record.h"
#include "shell/window/tape_find_bar.h"
#include "shell/window/tape_line_columns.h"
#include "shell/window/tape_print_dialog.h"
#include "shell/window/tape_search.h"
#include "shell/window/tape_table_model.h"
#include "shell/window/tape_table_view.h"
#include "shell/window/tape_transfer.h"
#include "shell/window/tape_window.h"
#include "shell/window/tape_window_opener.h"
#include "tape/pdf_printer.h"
#include "tape/tape_export.h"
#include "tests/common/temp_dir.h"
#include "tests/window/window_keypad.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include <memory>
#include <sstream>

namespace sumwright {
namespace {

struct TapeKeypad : WindowKeypad {
    TapeWindow& Open()
    {
        opener.Open();
        return *opener.window();
    }
    TapeWindowSettings Settings() const { return { state.path() / "window.ini", config.path() / "sumwright.conf" }; }
    // 100 from "Foot, US" (0.3048) to "Metre": a header, then the " c" line.
    void ConvertFeet()
    {
        const UnitRecord feet { "0.3048", "Foot, US" };
        const UnitRecord metres { "1", "Metre" };
        ConvertTotal(calculator.engine, &feet, &metres);
    }

    TempDir state;
    TempDir config;
    TapeTransfer transfer { window, calculator.engine };
    TapePrintDialog print { calculator.tape, window.display(), beep };
    TapeWindowOpener opener { window, calculator.engine, transfer, print, Settings() };
};

// Every row of the table as "line|number|op|note".
QStringList Rows(const TapeTableModel& model)
{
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
    const int last = table.model()->rowCount() - 1;
    return last >= table.topRow() && last < table.topRow() + table.visibleRows();
}

QStringList PdfLines(const QString& file)
{
    QProcess pdftotext;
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

class TapeWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TapeKeypad> keypad_;

    TapeWindow& OpenWindow()
    {
        TapeWindow& window = keypad_->Open();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the tape window did not become active");
        return window;
    }

private slots:
    void init()
    {
        keypad_ = std::make_unique<TapeKeypad>();
        QVERIFY(QTest::qWaitForWindowActive(&keypad_->window));
    }
    void cleanup() { keypad_.reset(); }

    void opens_on_ctrl_t_a_double_click_and_the_tape_menu_never_at_start()
    {
        QCOMPARE(keypad_->opener.window(), nullptr);
        QTest::keyClick(&keypad_->window, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(keypad_->opener.window() != nullptr);
        TapeWindow& window = *keypad_->opener.window();
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Tape - Sumwright"));
        QVERIFY(window.minimumSize() != window.maximumSize());
        QCOMPARE(keypad_->items(), std::vector<std::string>()); // Ctrl+T typed nothing

        window.close();
        QTest::mouseDClick(keypad_->window.tapeView()->viewport(), Qt::LeftButton);
        QVERIFY(window.isVisible());

        window.close();
        QWidget* viewport = keypad_->window.tapeView()->viewport();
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
        QCOMPARE(Rows(*window.model()),
            (QStringList { "1|12.5||", "2|4.25|+|", "3|16.75|=|", "4|Foot, US -> Metre||", "5|5.11|c|", "6|2|*|",
                "7|10.21|=|", "|7||" }));
        keypad_->Type("C");
        QCOMPARE(window.model()->rowCount(), 0);
        keypad_->Type("3+");
        QCOMPARE(Rows(*window.model()), (QStringList { "1|3||", "|||" }));
    }

    void the_newest_line_stays_in_view_unless_the_user_scrolled_away()
    {
        TapeWindow& window = OpenWindow();
        TapeTableView& table = *window.table();
        for (int i = 0; i < 200; ++i)
            keypad_->Type("1+");
        QCoreApplication::processEvents();
        QVERIFY(LastRowInView(table));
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
        QCOMPARE(Rows(*window.model()), (QStringList { "1|1,234,567.5||", "2|1,000|+|", "3|1,235,567.5|=|", "|||" }));
        QCOMPARE(keypad_->items().front(), std::string("       1234567.5  "));
        QCOMPARE(TapeText(keypad_->calculator.tape, keypad_->display()).substr(0, 18), "       1234567.5  ");
        QCOMPARE(QSettings(
                     QString::fromStdString((keypad_->config.path() / "sumwright.conf").string()), QSettings::IniFormat)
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
        QTest::newRow("negative") << "-1234567"
                                  << "-1,234,567";
        QTest::newRow("point_first") << ".5"
                                     << ".5";
        QTest::newRow("thirty_digits") << "1000000000000000000000000000000.00"
                                       << "1,000,000,000,000,000,000,000,000,000,000.00";
        QTest::newRow("header_text") << "Foot, US -> Metre"
                                     << "Foot, US -> Metre";
    }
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
        QCOMPARE(table->currentIndex().row(), 3);
    }

    void copy_takes_the_selected_rows_else_the_display()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("5+3=");
        QTest::keyClick(window.table(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("8"));
        QTest::keyClick(window.table(), Qt::Key_Home);
        QTest::keyClick(window.table(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(window.table(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("               5  \n               3 +\n"));
        QTest::keyClick(window.table(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
            QString::fromStdString(TapeText(keypad_->calculator.tape, keypad_->display())));
        QCOMPARE(keypad_->items(), Reference("5+3=").items());
    }

    void find_moves_to_each_match_in_turn_and_wraps()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("12.5+4.25=");
        keypad_->ConvertFeet();
        keypad_->Type("4=");
        QTest::keyClick(window.table(), Qt::Key_F, Qt::ControlModifier);
        TapeFindBar* bar = window.findBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->field()->hasFocus());
        QTest::keyClicks(bar->field(), QStringLiteral("FOOT"));
        QTRY_COMPARE(window.table()->currentIndex().row(), 3); // case-insensitive, over a header
        QTest::keyClick(bar->field(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(bar->field(), QStringLiteral("4"));
        QTRY_COMPARE(window.table()->currentIndex().row(), 5);
        QTest::keyClick(bar->field(), Qt::Key_F3);
        QTRY_COMPARE(window.table()->currentIndex().row(), 6);
        QTest::keyClick(bar->field(), Qt::Key_F3);
        QTRY_COMPARE(window.table()->currentIndex().row(), 1); // wraps round to 4.25
        QTest::keyClick(bar->field(), Qt::Key_F3, Qt::ShiftModifier);
        QTRY_COMPARE(window.table()->currentIndex().row(), 6);
        QTest::keyClick(bar->field(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(bar->field(), QStringLiteral("1,2")); // separators are not on the tape
        QTRY_VERIFY(!window.search()->running());
        QCOMPARE(window.findBar()->outcome(), QStringLiteral("Not found"));
        QCOMPARE(window.table()->currentIndex().row(), 6);
        QTest::keyClick(bar->field(), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QVERIFY(window.table()->hasFocus());
        QCOMPARE(keypad_->beep.count(), 0);
    }

    void find_runs_in_steps_and_typing_goes_on_meanwhile()
    {
        TapeWindow& window = OpenWindow();
        for (int i = 0; i < 300000; ++i) {
            keypad_->calculator.engine.PressKey('1');
            keypad_->calculator.engine.PressKey('+');
        }
        QCoreApplication::processEvents();
        window.findBar()->Open();
        QTest::keyClicks(window.findBar()->field(), QStringLiteral("9"));
        // Nothing in 300000 lines of "1 +" holds a 9; the search is still looking after one step.
        QVERIFY(window.search()->running());
        window.table()->setFocus();
        QTest::keyClicks(window.table(), QStringLiteral("2="));
        QCOMPARE(keypad_->items()[300000], std::string("               2 +"));
        QVERIFY(window.search()->running());
        QTRY_VERIFY_WITH_TIMEOUT(!window.search()->running(), 20000);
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
        QCOMPARE(PdfLines(drawn), (QStringList { "100", "100 =", "Foot, US -> Metre", "30 c", "30" }));
        preview->close();
    }

    void place_and_size_are_kept_in_window_ini()
    {
        TapeWindow& window = OpenWindow();
        window.resize(520, 410);
        window.close();
        QVERIFY(std::filesystem::exists(keypad_->state.path() / "window.ini"));
        TapeWindowSettings settings = keypad_->Settings();
        TapeWindow again(TapeWindowParts {
            keypad_->window, keypad_->calculator.engine, keypad_->transfer, keypad_->print, settings });
        QCOMPARE(again.size(), QSize(520, 410));
    }

    void the_status_line_follows_the_calculation()
    {
        TapeWindow& window = OpenWindow();
        keypad_->Type("5+3=2");
        QTRY_VERIFY(window.statusLine()->text().contains(QStringLiteral("Total: 8")));
        keypad_->Type("*");
        QTRY_VERIFY(window.statusLine()->text().contains(QStringLiteral("Total: 2")));
    }
};

void TapeWindowTest::the_separator_groups_integer_digits_only()
{
    QFETCH(QString, number);
    QFETCH(QString, grouped);
    QCOMPARE(QString::fromStdString(WithThousandsSeparators(number.toStdString())), grouped);
}

} // namespace sumwright

QTEST_MAIN(sumwright::TapeWindowTest)
#include "tape_window_test.moc"
