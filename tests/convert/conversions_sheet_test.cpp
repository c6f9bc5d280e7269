// The Conversions sheet driven through its real widgets, offscreen, over fixture files.
#include "convert/conversions_sheet.h"
#include "convert/convert_page.h"
#include "convert/note_label.h"
#include "convert/unit_list.h"
#include "core/memory_calculator.h"
#include "tests/common/temp_dir.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <memory>
#include <sys/stat.h>

namespace sumwright {

namespace {

// The tests address pages by position, so the order matters: 0 has three units, 2 is the currency
// page, 3 has a single unit and 4 has none. The second unit of a page is the proposed source, the
// first the proposed target.
constexpr const char* kFixture = "[Linear]\nMeter=1\nInch=0.0254\nFoot=0.3048\n"
                                 "[Area]\nSquare meter=1\nAcre=4046.8564224\n"
                                 "[Money Rates]\nEuro=1\nDollar=0.9\n"
                                 "[One]\nOnly=1\n"
                                 "[Empty]\n";

} // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after it. A test types
// into m_, opens the sheet over owner_, works its widgets with real mouse events and then looks at
// the tape, display and total in m_. The sheet works on m_'s engine and reads file_ again as pages
// appear, so both have to outlive it.
class ConversionsSheetTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDir> dir_;
    // Tests may point this at another path before calling Open.
    std::filesystem::path file_;
    std::unique_ptr<QWidget> owner_;
    std::unique_ptr<MemoryCalculator> m_;

    // Gives null when ShowConversions opens no sheet and also when the window does not appear in
    // time, so callers check the result before using it. The sheet belongs to owner_, and the call
    // returns while it is still open.
    ConversionsSheet* Open()
    {
        ConversionsSheet* sheet = ShowConversions(owner_.get(), m_->engine, file_);
        return sheet != nullptr && QTest::qWaitForWindowExposed(sheet) ? sheet : nullptr;
    }

    // Clicks the actual button, so the path from button box to sheet is tested as well.
    static void Press(ConversionsSheet* sheet, QDialogButtonBox::StandardButton which)
    {
        QTest::mouseClick(sheet->findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
    }

    // visualRect answers in the coordinates of the list's viewport, which is why clicks are sent
    // to the viewport and not to the list.
    static QPoint RowCentre(UnitList* list, int row) { return list->visualRect(list->model()->index(row, 0)).center(); }

    static void Choose(UnitList* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, row));
    }

private slots:
    // Each test starts with the standard file, a new owner and a cleared calculator, so one that
    // rewrites the file or redirects file_ does not affect the next.
    void init()
    {
        dir_ = std::make_unique<TempDir>();
        file_ = dir_->Write("SUMWRGHT.INI", kFixture);
        owner_ = std::make_unique<QWidget>();
        owner_->show();
        m_ = std::make_unique<MemoryCalculator>();
    }

    // The order matters: the owner takes the sheet with it while the engine and the file that
    // sheet uses still exist. Qt Test calls this after a failed test too, so a sheet left open
    // does not reach the next one.
    void cleanup()
    {
        owner_.reset(); // closes and deletes any sheet or box it owns
        m_.reset();
        dir_.reset();
    }

    void tabs_are_the_sections_in_file_order()
    {
        ConversionsSheet* sheet = Open();
        QVERIFY(sheet);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Conversions"));
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->parentWidget(), owner_.get());
        const QStringList expected { "Linear", "Area", "Money Rates", "One", "Empty" };
        QCOMPARE(sheet->tabs()->count(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(sheet->tabs()->tabText(i), expected[i]);
        const auto buttons = sheet->findChild<QDialogButtonBox*>()->buttons();
        // The two are OK and Cancel, the ones the other tests press.
        QCOMPARE(buttons.size(), 2);
    }

    void ok_untouched_converts_from_the_second_unit_to_the_first()
    {
        m_->Press("10=");
        ConversionsSheet* sheet = Open();
        QCOMPARE(sheet->fromList(0)->Selection(), 1);
        QCOMPARE(sheet->toList(0)->Selection(), 0);
        QCOMPARE(sheet->fromList(0)->Count(), 3);
        QCOMPARE(sheet->note(0)->Text(), std::string(" "));
        // The sheet deletes itself some time after OK. The QPointer turns null then, and
        // QTRY_VERIFY keeps events running until it does.
        QPointer<ConversionsSheet> alive(sheet);
        Press(sheet, QDialogButtonBox::Ok);
        QTRY_VERIFY(alive.isNull());
        QCOMPARE(m_->tape.line(2), std::string_view("Inch -> Meter"));
        // Ten inches are 0.254 metres, and no decimals were typed, so the display rounds to 0
        // while the total keeps the fraction.
        QCOMPARE(m_->display.Text(), std::string("0"));
        // Written as quotient first, then product, the order the conversion uses, so that rounding
        // comes out the same.
        QCOMPARE(m_->state.total, 10 * (0.0254L / 1));
    }

    void pages_are_made_when_first_shown_from_the_file_as_it_is_then()
    {
        ConversionsSheet* sheet = Open();
        QVERIFY(sheet->fromList(0));
        // A page that was never shown has no lists, and fromList answers null for it.
        QVERIFY(!sheet->fromList(1));
        // The file changes between opening the sheet and showing the second tab. Area had two
        // units and now has three, so the count below tells which version the page read.
        dir_->Write("SUMWRGHT.INI", "[Linear]\nMeter=1\n[Area]\nHectare=10000\nAre=100\nAcre=4046.8564224\n");
        sheet->tabs()->setCurrentIndex(1);
        QVERIFY(sheet->fromList(1));
        QCOMPARE(sheet->fromList(1)->Count(), 3);
        QCOMPARE(sheet->fromList(1)->Text(0), std::string("Hectare"));
        QCOMPARE(sheet->fromList(0)->Count(), 3); // the first page keeps what it read
    }

    // Twelve feet are 12 * 0.3048 / 0.0254 = 144 inches. Converting twice would add lines and
    // change the value.
    void coming_back_converts_once_with_the_first_pages_choice()
    {
        m_->Press("12=");
        ConversionsSheet* sheet = Open();
        Choose(sheet->fromList(0), 2); // Foot
        Choose(sheet->toList(0), 1); // Inch
        // Leaving the page and returning must neither reset its two choices nor add a second
        // conversion at OK.
        sheet->tabs()->setCurrentIndex(1);
        sheet->tabs()->setCurrentIndex(0);
        Press(sheet, QDialogButtonBox::Ok);
        // Two lines from the typed 12=, one header and one converted line.
        QCOMPARE(m_->tape.lineCount(), 4);
        QCOMPARE(m_->tape.line(2), std::string_view("Foot -> Inch"));
        QCOMPARE(m_->display.Text(), std::string("144"));
    }

    void currency_page_shows_the_note()
    {
        ConversionsSheet* sheet = Open();
        sheet->tabs()->setCurrentIndex(2);
        QCOMPARE(sheet->note(2)->Text(), std::string(kCurrencyNote));
        QVERIFY(sheet->note(2)->text().contains(QStringLiteral("https://")));
    }

    // With one unit there is no second one to propose as the source, and with none both sides are
    // empty. OK then reports the failure and leaves the total alone.
    void a_side_without_a_unit_fails_and_changes_nothing()
    {
        for (const int page : { 3, 4 }) {
            // init runs once per slot, not once per round, so the second page needs its own new
            // calculator for the same line count and total to hold.
            m_ = std::make_unique<MemoryCalculator>();
            m_->Press("7+");
            ConversionsSheet* sheet = Open();
            QPointer<ConversionsSheet> alive(sheet);
            sheet->tabs()->setCurrentIndex(page);
            Press(sheet, QDialogButtonBox::Ok);
            QMessageBox* box = nullptr;
            // The message box appears as a child of the sheet without blocking the test, so it is
            // awaited before its text is read.
            QTRY_VERIFY((box = sheet->findChild<QMessageBox*>()) != nullptr);
            QCOMPARE(box->text(), QStringLiteral("Conversion Failed"));
            QCOMPARE(box->windowTitle(), QStringLiteral("Convert Error"));
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(m_->tape.lineCount(), 1);
            QCOMPARE(m_->display.Text(), std::string("7"));
            QCOMPARE(m_->state.total, 7.0L);
            box->button(QMessageBox::Ok)->click();
            // Waiting matters for the loop as well: the next round replaces m_, whose engine this
            // sheet was given.
            QTRY_VERIFY(alive.isNull()); // the sheet still closes
        }
    }

    void cancel_close_and_double_click_convert_nothing()
    {
        m_->Press("5=");
        ConversionsSheet* sheet = Open();
        // A double click on a unit only selects it and must not act like OK.
        QTest::mouseDClick(sheet->fromList(0)->viewport(), Qt::LeftButton, {}, RowCentre(sheet->fromList(0), 0));
        Press(sheet, QDialogButtonBox::Cancel);
        sheet = Open();
        sheet->close();
        // Both lines come from 5= at the start, so neither Cancel nor closing the window added a
        // header.
        QCOMPARE(m_->tape.lineCount(), 2);
        QCOMPARE(m_->display.Text(), std::string("5"));
    }

    // Nothing is kept from one opening to the next: the second sheet has the one new section
    // instead of the earlier five.
    void each_opening_reads_the_file_then_on_disk()
    {
        ConversionsSheet* first = Open();
        QCOMPARE(first->tabs()->count(), 5);
        first->close();
        dir_->Write("SUMWRGHT.INI", "[Time]\nSecond=1\nMinute=60\n");
        ConversionsSheet* second = Open();
        QCOMPARE(second->tabs()->count(), 1);
        QCOMPARE(second->tabs()->tabText(0), QStringLiteral("Time"));
    }

    // The multiplication typed before the sheet opens is still waiting after it closes. Metre to
    // metre leaves the total at 2, and 3= completes 2 * 3 = 6.
    void calculation_goes_on_after_the_sheet()
    {
        m_->Press("2=*");
        ConversionsSheet* sheet = Open();
        // The proposal would be Inch to Meter, so the source has to be chosen for the total to
        // stay the same.
        Choose(sheet->fromList(0), 0);
        Choose(sheet->toList(0), 0); // Meter -> Meter
        Press(sheet, QDialogButtonBox::Ok);
        m_->Press("3=");
        QCOMPARE(m_->display.Text(), std::string("6"));
    }

    // The file can be read but holds only a comment, so the message gives another reason than for
    // an unreadable file. With no sheet to hold it, the box belongs to the owner.
    void no_categories_says_so_and_opens_no_sheet()
    {
        dir_->Write("SUMWRGHT.INI", "; nothing here\n");
        QVERIFY(!Open());
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = owner_->findChild<QMessageBox*>()) != nullptr);
        QVERIFY(box->text().startsWith(QStringLiteral("No conversion categories are configured.")));
        QVERIFY(box->text().contains(QString::fromStdString(file_.string())));
        QVERIFY(box->text().endsWith(QStringLiteral("\nIt lists no categories.")));
        QVERIFY(!owner_->findChild<ConversionsSheet*>());
    }

    void a_file_that_cannot_be_read_names_the_path_and_the_reason()
    {
        // Each name is the fixture's file name and also the last part of the path expected in the
        // message.
        const struct {
            const char* name;
            const char* reason;
        } cases[] = {
            { "directory", "It is a directory." },
            { "dangling", "It is a symbolic link to a file that does not exist." },
            { "utf16", "It is in UTF-16, an encoding the program does not read; save it as UTF-8." },
            { "fifo", "It is not a regular file." },
            { "large", "It is larger than 64 MiB." },
        };
        std::filesystem::create_directory(dir_->path() / "directory");
        std::filesystem::create_symlink(dir_->path() / "gone", dir_->path() / "dangling");
        // The plain literal ends at its first NUL when it becomes a string_view, so the file gets
        // three bytes. The two leading ones are enough to recognise UTF-16.
        dir_->Write("utf16", "\xFF\xFE[\0");
        QCOMPARE(mkfifo((dir_->path() / "fifo").c_str(), 0600), 0);
        std::filesystem::resize_file(dir_->Write("large", ""), kConfigSizeLimit + 1);
        for (const auto& c : cases) {
            file_ = dir_->path() / c.name;
            QVERIFY(!Open());
            QMessageBox* box = nullptr;
            QTRY_VERIFY((box = owner_->findChild<QMessageBox*>()) != nullptr);
            // The message has three lines: the general sentence, the full path and the reason as a
            // sentence with a capital.
            QCOMPARE(box->text(),
                QStringLiteral("No conversion categories are configured.\n") + QString::fromStdString(file_.string())
                    + QLatin1Char('\n') + QString::fromLatin1(c.reason));
            // Without this the next round's findChild could return the old box and compare its
            // text against the new case.
            delete box;
        }
    }

    void more_categories_than_tabs_are_chosen_from_a_list()
    {
        std::string many;
        // The loop includes kMostTabs itself and so writes one category more than the tabs can
        // hold, the smallest number that switches the sheet to the list.
        for (std::size_t s = 0; s <= kMostTabs; ++s)
            many += "[Category " + std::to_string(s) + "]\nA=1\nB=2\n";
        dir_->Write("SUMWRGHT.INI", many);
        ConversionsSheet* sheet = Open();
        QVERIFY(sheet);
        // The sheet has either tabs or the category list, and the accessor for the one not in use
        // gives null.
        QVERIFY(!sheet->tabs());
        QCOMPARE(sheet->categories()->count(), static_cast<int>(kMostTabs) + 1);
        QCOMPARE(sheet->categories()->itemText(kMostTabs), QStringLiteral("Category 100"));
        QVERIFY(sheet->fromList(0));
        // Pages are made on first showing here too, so category 5 has no lists until it is chosen.
        QVERIFY(!sheet->fromList(5));
        sheet->categories()->setCurrentIndex(5);
        QVERIFY(sheet->fromList(5)->isVisible());
        QVERIFY(!sheet->fromList(0)->isVisible());
        m_->Press("3=");
        // Chosen against the proposal, which would be B to A, so the header proves that the choice
        // on this page was used.
        Choose(sheet->fromList(5), 0);
        Choose(sheet->toList(5), 1);
        Press(sheet, QDialogButtonBox::Ok);
        QCOMPARE(m_->tape.line(2), std::string_view("A -> B"));
    }

    // The page's template, in dialog units, written out here so that a changed layout entry fails:
    // x and widths in quarters of the page font's average character width, y and heights in
    // eighths of its height, rounded to the nearest pixel. Places are taken on the page, whatever
    // widget holds each control.
    void every_control_stands_where_the_page_template_puts_it()
    {
        ConversionsSheet* sheet = Open();
        QVERIFY(sheet);
        QWidget* page = sheet->tabs()->widget(0);
        const QFontMetrics metrics = page->fontMetrics();
        // Dividing by 4.0 keeps the fraction until the rounding. With an average width of 7
        // pixels, 9 units are 15.75 and become 16, where whole-number division would give 15.
        const auto across
            = [&metrics](int units) { return int(std::lround(units * metrics.averageCharWidth() / 4.0)); };
        const auto down = [&metrics](int units) { return int(std::lround(units * metrics.height() / 8.0)); };
        const auto onPage = [page](const QWidget* w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
        QGroupBox* groups[2] = {};
        // The groups are told apart by title alone. One with any title but Convert To lands in
        // slot 0, so the checks below need both slots filled and the title of slot 0 correct.
        for (QGroupBox* group : page->findChildren<QGroupBox*>())
            groups[group->title() == QStringLiteral("Convert To") ? 1 : 0] = group;
        QVERIFY(groups[0] && groups[1]);
        QCOMPARE(groups[0]->title(), QStringLiteral("Convert From"));

        const struct {
            const char* name;
            const QWidget* widget;
            int x, y, width, height;
        } controls[] = {
            { "from group", groups[0], 8, 9, 104, 71 },
            { "to group", groups[1], 120, 9, 108, 71 },
            { "from list", sheet->fromList(0), 12, 22, 96, 56 },
            { "to list", sheet->toList(0), 124, 22, 100, 56 },
            { "note", page->findChild<NoteLabel*>(), 12, 84, 212, 20 },
        };
        for (const auto& c : controls) {
            // Comes before the comparison because onPage dereferences the widget, and the note is
            // looked up by type and may be null.
            QVERIFY2(c.widget != nullptr, c.name);
            QCOMPARE(onPage(c.widget), QRect(across(c.x), down(c.y), across(c.width), down(c.height)));
        }
    }
};

} // namespace sumwright

// Provides main, with the application object that widgets need, and runs the slots. The moc output
// is included below because a Q_OBJECT class defined in a source file needs its generated code
// after the class in the same file.
QTEST_MAIN(sumwright::ConversionsSheetTest)
#include "conversions_sheet_test.moc"
