// PRINT, CONVERT and CONFIG from the real keypad window, offscreen: what they open, what they
// convert, and the calculation going on around them.
#include "convert/conversions_sheet.h"
#include "convert/unit_list.h"
#include "resources/dialog_units.h"
#include "resources/layout.h"
#include "shell/editor_launch.h"
#include "shell/window/keypad_functions.h"
#include "tests/common/temp_dir.h"
#include "tests/window/window_keypad.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <fstream>
#include <memory>

namespace sumwright {
namespace {

// Presses PRINT, CONVERT and CONFIG on a real keypad window and checks the dialogs they open, the
// files they touch and the calculation meanwhile. For CONFIG an environment variable names a small
// shell script as the editor; it writes its arguments to a record file, so the tests can see
// whether and with what it was started. Paths and environment have to be set before Start, which
// builds the window from them, and cleanup takes down the window first and then the directory.
// Waiting macros are used where another process or the window system has to act.
struct Keypad : WindowKeypad {
    Keypad(const std::filesystem::path& configDir, std::optional<std::string> configFile)
        : functions(window, calculator, beep, std::move(configFile), ConfigEnvironment { configDir.string(), {}, {} })
    {
    }

    std::string item(int i) const { return window.tapeView()->Text(i); }

    // A member of the derived struct, so it is built after the window, calculator and beep it is
    // given, and destroyed before them.
    KeypadFunctions functions;
};

// Tells the boxes apart by title, since the notice and the failure box belong to the same editor
// object. Gives null when no open box has that title.
QMessageBox* OpenBox(ConfigEditor& editor, const QString& title)
{
    for (QMessageBox* box : editor.openBoxes())
        if (box->windowTitle() == title)
            return box;
    return nullptr;
}

// Selects a unit as a user would. The search starts at the first row, wants the whole name and
// stops at one hit; with no hit nothing is clicked. The click goes to the viewport, because the
// row's rectangle is in the viewport's coordinates.
void Choose(UnitList* list, const QString& name)
{
    const QModelIndexList found
        = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
    if (!found.isEmpty())
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found.front()).center());
}

} // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after it, so that each
// test has its own directory, editor script and window.
class FunctionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDir> dir_;
    // Only a path after init: the directory does not exist until a test or CONFIG makes it.
    std::filesystem::path configDir_;
    // Its existence is the proof that the editor script ran.
    std::filesystem::path record_;
    std::unique_ptr<Keypad> keypad_;

    // An editor that records the arguments it was given, one per line, into `record`, and exits
    // with `status`.
    std::filesystem::path EditorScript(const std::string& name, const std::filesystem::path& record, int status)
    {
        // "$@" in quotes passes the arguments on unsplit, so a path broken up on the way would
        // show as several lines. The record's own path stands in single quotes in the script and
        // must not contain one, which is why it lies beside the oddly named directory and not in
        // it. The record is written before the exit, so it is there for a failing status too.
        const auto script = dir_->Write(name,
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record.string() + "'\nexit "
                + std::to_string(status) + "\n");
        // The script is started as a program, which needs the execute permission.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script;
    }

    void UseEditor(int status)
    {
        // The variable belongs to the whole process, so cleanup removes it again.
        qputenv("SUMWRIGHT_EDITOR", QByteArray::fromStdString(EditorScript("editor", record_, status).string()));
    }

    // Keys as the desktop delivers them, through the application, which holds them back from a
    // window that a modal box blocks; sent straight to the widget they would skip that.
    void TypeThroughApplication(const char* keys)
    {
        // Sent to the native window and not to the widget, which is what takes the key through the
        // application's modality check.
        for (const char* key = keys; *key != '\0'; ++key)
            QTest::keyClick(keypad_->window.windowHandle(), *key);
    }

    void Start(std::optional<std::string> configFile = std::nullopt)
    {
        // The new keypad is complete before the assignment destroys an earlier one, so a test may
        // call Start more than once.
        keypad_ = std::make_unique<Keypad>(configDir_, std::move(configFile));
        QVERIFY(QTest::qWaitForWindowActive(&keypad_->window));
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<TempDir>();
        // A directory name that a shell would split, quote or expand.
        configDir_ = dir_->path() / "my conf; 'q' \"d\" $HOME";
        record_ = dir_->path() / "args.txt";
        UseEditor(0);
    }

    void cleanup()
    {
        // The window goes first, while the files it was set up with still have their directory.
        keypad_.reset();
        dir_.reset();
        qunsetenv("SUMWRIGHT_EDITOR");
    }

    void convert_celsius_to_fahrenheit_from_the_default_table()
    {
        Start();
        keypad_->Type("100\r");
        keypad_->Click(control::kConvert);
        ConversionsSheet* sheet = keypad_->window.findChild<ConversionsSheet*>();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());
        // Stays -1 if no tab has the title, which the check after the loop catches.
        int temperature = -1;
        for (int i = 0; i < sheet->tabs()->count(); ++i)
            if (sheet->tabs()->tabText(i) == QStringLiteral("Temperature"))
                temperature = i;
        QVERIFY(temperature >= 0);
        sheet->tabs()->setCurrentIndex(temperature);
        Choose(sheet->fromList(temperature), QStringLiteral("Celsius"));
        Choose(sheet->toList(temperature), QStringLiteral("Fahrenheit"));
        QTest::mouseClick(sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // Items 0 and 1 are the entry 100 and its total, so the conversion's header is item 2 and
        // its result item 3: 100 * 1.8 + 32 = 212.
        QCOMPARE(keypad_->item(2), std::string("Celsius -> Fahrenheit"));
        QCOMPARE(keypad_->item(3), std::string("             212 c"));
        QCOMPARE(keypad_->display(), std::string("212"));
    }

    void the_sheet_shows_every_tab_title_of_the_default_table_whole()
    {
        Start();
        keypad_->Click(control::kConvert);
        ConversionsSheet* sheet = keypad_->window.findChild<ConversionsSheet*>();
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        const QTabBar* bar = sheet->tabs()->tabBar();
        QCOMPARE(bar->count(), 7);
        for (int i = 0; i < bar->count(); ++i) {
            // A title counts as whole when its tab lies inside the bar and is at least as wide as
            // the text in the bar's font.
            QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i)));
            const QFontMetrics metrics(bar->font());
            QVERIFY(bar->tabRect(i).width() >= metrics.horizontalAdvance(bar->tabText(i)));
        }
        // A tab bar shows these arrow buttons when its tabs do not fit, so a visible one means
        // that titles are hidden.
        for (const QToolButton* arrow : bar->findChildren<QToolButton*>())
            QVERIFY(!arrow->isVisible());
        // The pages keep the template's size, whatever the sheet's width.
        const DialogBase base { sheet->fontMetrics().averageCharWidth(), sheet->fontMetrics().height() };
        QCOMPARE(sheet->tabs()->widget(0)->size(),
            QSize(DialogX(ConverterLayout().w, base), DialogY(ConverterLayout().h, base)));
        const std::pair<UnitList*, QString> lists[] = { { sheet->fromList(0), QStringLiteral("Convert From") },
            { sheet->toList(0), QStringLiteral("Convert To") } };
        for (const auto& [list, name] : lists) {
            // The list's geometry is relative to its parent, so it can be compared directly with
            // the group box's own rectangle.
            auto group = qobject_cast<QGroupBox*>(list->parentWidget());
            QVERIFY(group);
            QCOMPARE(group->title(), name);
            QCOMPARE(list->accessibleName(), name);
            QVERIFY(group->rect().contains(list->geometry()));
        }
        sheet->reject();
    }

    void keys_reach_the_calculator_while_the_print_dialog_is_open()
    {
        Start();
        keypad_->Type("5+");
        keypad_->Click(control::kPrint);
        // The click has returned with the dialog still open, so PRINT does not block the caller.
        QVERIFY(keypad_->functions.printDialog().isOpen());
        // The dialog may have taken the activation; the keypad has to be active again before
        // typing.
        keypad_->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&keypad_->window));
        keypad_->Type("3=");
        QCOMPARE(keypad_->display(), std::string("8"));
        const long long beeps = keypad_->beep.count();
        keypad_->Click(control::kPrint); // a second PRINT only beeps
        QCOMPARE(keypad_->beep.count(), beeps + 1);
        // Looks through the application's top-level windows for the visible print dialog, since
        // the test has no direct pointer to it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto dialog = qobject_cast<QPrintDialog*>(w); dialog != nullptr && dialog->isVisible())
                dialog->reject();
        QVERIFY(!keypad_->functions.printDialog().isOpen());
    }

    void config_opens_a_copy_of_the_default_and_leaves_the_calculation()
    {
        Start();
        keypad_->Type("5+");
        keypad_->Click(control::kConfig);
        QMessageBox* notice = OpenBox(keypad_->functions.configEditor(), QStringLiteral("Starting Notepad"));
        QVERIFY(notice);
        QCOMPARE(notice->icon(), QMessageBox::Information);
        // Without a parent the notice is a window of its own, not tied to the keypad.
        QVERIFY(!notice->parentWidget());
        QCOMPARE(notice->text(),
            QStringLiteral("Your Configuration file will be brought up for editing..\nPlease edit and SAVE it.."));
        // The notice has no modality: the keypad goes on working while it is open.
        keypad_->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&keypad_->window));
        // Typing straight to the widget would succeed even under a modal box and prove nothing
        // here.
        TypeThroughApplication("3=");
        QCOMPARE(keypad_->display(), std::string("8"));

        // The editor waits for the notice. Had it started with the box, it would have written its
        // record by the time the same script, started later in the same way, has run to its end.
        const std::filesystem::path reference = dir_->path() / "reference.txt";
        EditorLaunch later = LaunchEditor(EditorScript("reference", reference, 0).string(), "later");
        // Waits for the later script to end; only then does the absence of the first record mean
        // something.
        QVERIFY(FinishLaunch(later));
        QCOMPARE(FileContent(reference), std::string("later\n"));
        QVERIFY(!std::filesystem::exists(record_));
        // The copy waits for the notice as well: the user's file is made only after OK.
        QVERIFY(!std::filesystem::exists(configDir_ / "SUMWRGHT.INI"));
        notice->button(QMessageBox::Ok)->click();

        const std::filesystem::path user = configDir_ / "SUMWRGHT.INI";
        QTRY_VERIFY(std::filesystem::exists(record_));
        // The shell creates the record before it writes to it, so the content is waited for
        // separately. One single line shows that the blanks, quotes and $HOME in the path arrived
        // as one argument.
        QTRY_COMPARE(FileContent(record_), user.string() + "\n");
        QCOMPARE(FileContent(user), FileContent(DefaultConfigPath()));
        // Gives a late failure box time to appear before its absence is checked.
        QTest::qWait(50);
        QVERIFY(!OpenBox(keypad_->functions.configEditor(), QStringLiteral("Program Start Error")));
        QCOMPARE(keypad_->item(2), std::string("               8 ="));
    }

    void an_existing_file_is_left_and_edits_show_at_the_next_convert()
    {
        std::filesystem::create_directories(configDir_);
        const std::string mine = "[Time]\nSecond=1\nMinute=60\n";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the keypad starts.
        std::ofstream(configDir_ / "SUMWRGHT.INI") << mine;
        Start();
        keypad_->Click(control::kConfig);
        OpenBox(keypad_->functions.configEditor(), QStringLiteral("Starting Notepad"))
            ->button(QMessageBox::Ok)
            ->click();
        QTRY_VERIFY(std::filesystem::exists(record_));
        QCOMPARE(FileContent(configDir_ / "SUMWRGHT.INI"), mine);

        // Changes the file behind the running program: Minute gives way to Hour and a second
        // section appears.
        std::ofstream(configDir_ / "SUMWRGHT.INI") << "[Time]\nSecond=1\nHour=3600\n[Data]\nByte=1\nKilobyte=1000\n";
        keypad_->Click(control::kConvert);
        ConversionsSheet* sheet = keypad_->window.findChild<ConversionsSheet*>();
        QVERIFY(sheet);
        QCOMPARE(sheet->tabs()->count(), 2);
        QCOMPARE(sheet->tabs()->tabText(1), QStringLiteral("Data"));
        // Row 1 was Minute in the earlier contents, so Hour shows that CONVERT read the file
        // again.
        QCOMPARE(sheet->fromList(0)->Text(1), std::string("Hour"));
        sheet->reject();
    }

    // Presses CONFIG, dismisses the notice, and returns the failure box that follows, or null.
    QMessageBox* ConfigFailure()
    {
        keypad_->Click(control::kConfig);
        OpenBox(keypad_->functions.configEditor(), QStringLiteral("Starting Notepad"))
            ->button(QMessageBox::Ok)
            ->click();
        QMessageBox* failure = nullptr;
        // Runs the event loop until the box appears, for at most two seconds. The predicate also
        // stores the box, and the null pointer counts as "not yet". A caller that expects no
        // failure waits the full time.
        const bool shown = QTest::qWaitFor(
            [&] {
                return (failure = OpenBox(keypad_->functions.configEditor(), QStringLiteral("Program Start Error")));
            },
            2000);
        return shown ? failure : nullptr;
    }

    void an_editor_that_cannot_start_or_an_opener_that_fails_is_reported()
    {
        const auto opener = dir_->path() / "bin";
        std::filesystem::create_directory(opener);
        const auto failing = dir_->Write("bin/xdg-open", "#!/bin/sh\nexit 3\n");
        std::filesystem::permissions(failing, std::filesystem::perms::owner_all);
        // PATH is changed for the whole process below, so its value is kept and put back after the
        // loop.
        const QByteArray path = qgetenv("PATH");
        // The first round names an editor that does not exist. The second names none, and the
        // failing xdg-open comes first in PATH.
        for (const bool missing : { true, false }) {
            if (missing) {
                qputenv("SUMWRIGHT_EDITOR", QByteArray::fromStdString((dir_->path() / "no-such-editor").string()));
            } else {
                qunsetenv("SUMWRIGHT_EDITOR");
                qputenv("PATH", QByteArray::fromStdString(opener.string()) + ':' + path);
            }
            Start();
            keypad_->Type("42+");
            QMessageBox* failure = ConfigFailure();
            QVERIFY(failure);
            QCOMPARE(failure->text(), QStringLiteral("Unable to Start edit session on Sumwrgt.ini"));
            QCOMPARE(failure->icon(), QMessageBox::Critical);
            QVERIFY(!failure->parentWidget());
            const QString file = QString::fromStdString((configDir_ / "SUMWRGHT.INI").string());
            QVERIFY2(failure->informativeText().startsWith(file + QLatin1Char('\n')),
                qPrintable(failure->informativeText()));
            QVERIFY(failure->informativeText().contains(QStringLiteral("SUMWRIGHT_EDITOR")));
            QCOMPARE(keypad_->display(), std::string("42"));
            // The display alone would not show it: the + typed before CONFIG must still be waiting
            // for its second number.
            QCOMPARE(keypad_->calculator.state.pendingOp, '+');
        }
        qputenv("PATH", path);
    }

    void an_own_editor_that_exits_with_a_failure_is_not_a_failed_start()
    {
        // The same exit status 3 that counts as a failure when it comes from xdg-open in the test
        // above.
        UseEditor(3);
        Start();
        QVERIFY(!ConfigFailure());
        // The record shows that the editor did run, so the missing failure box is not due to a
        // missing start.
        QVERIFY(std::filesystem::exists(record_));
    }

    void a_configuration_folder_that_cannot_be_made_is_reported_and_no_editor_starts()
    {
        // The parent is a plain file, so no directory can be made under it. It is set before Start
        // because the keypad takes the path when it is built.
        configDir_ = dir_->Write("plain file", "") / "sumwright";
        Start();
        QMessageBox* failure = ConfigFailure();
        QVERIFY(failure);
        QCOMPARE(failure->text(), QStringLiteral("Unable to Start edit session on Sumwrgt.ini"));
        QVERIFY(failure->informativeText().contains(QStringLiteral("cannot be made")));
        QVERIFY(!std::filesystem::exists(record_));
    }

    void config_option_gives_the_editor_that_file()
    {
        // The test does not create this file; the editor is given its path all the same.
        const std::string file = (dir_->path() / "elsewhere.ini").string();
        Start(file);
        keypad_->Click(control::kConfig);
        OpenBox(keypad_->functions.configEditor(), QStringLiteral("Starting Notepad"))
            ->button(QMessageBox::Ok)
            ->click();
        QTRY_COMPARE(FileContent(record_), file + "\n");
        // With a file named by the option, no copy of the default is put into the configuration
        // directory.
        QVERIFY(!std::filesystem::exists(configDir_ / "SUMWRGHT.INI"));
    }
};

} // namespace sumwright

// Supplies main with a QApplication. The class is defined in a source file, so its generated moc
// code has to be included after it.
QTEST_MAIN(sumwright::FunctionsTest)
#include "functions_test.moc"
