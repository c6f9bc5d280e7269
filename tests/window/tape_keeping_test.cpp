// The window's history of tapes, offscreen: undo of a Clear, Reopen Last Tape, notes in the copied
// tape, Keep Tapes Between Runs, Delete All, and a damaged history reported once.
#include "history/state_location.h"
#include "history/tape_session.h"
#include "shell/window/preferences.h"
#include "shell/window/tape_keeping.h"
#include "shell/window/tape_transfer.h"
#include "tests/common/temp_dir.h"
#include "tests/window/window_keypad.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <memory>

namespace sumwright {
namespace {

// The window program's records over a counted beep, in the state and configuration folders the
// test has set.
struct KeepingKeypad : WindowKeypad {
    KeepingKeypad() { transfer.SetMarks(session); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(&window, key, modifiers); }

    // Each member takes references to the ones above it, so the order matters. `keeping` is built
    // last and destroyed first, while the session, the transfer and the window it uses still
    // exist.
    TapeTransfer transfer { window, calculator.engine };
    TapeSession session { calculator.engine };
    TapeKeeping keeping { window, session, transfer, Options {} };
};

std::filesystem::path HistoryFile()
{
    // The path is worked out at each call from the process environment, so it is right only after
    // init() has set the variables.
    return HistoryPath(StateEnvironment::FromProcess());
}

// Reads the stored tapes through a separate read-only opening of the file. A history that will not
// open gives an empty list and its `problem` is dropped, so an empty result alone does not prove
// that nothing was stored.
std::vector<TapeSummary> StoredTapes()
{
    std::string problem;
    const auto history = History::Open(HistoryFile(), HistoryMode::Read, problem);
    return history != nullptr ? history->Tapes() : std::vector<TapeSummary>();
}

} // namespace

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it. Start()
// stays outside the slots so that it is not run as a test itself.
class TapeKeepingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<KeepingKeypad> keypad_;

    // Begins a run of the program. For a second run the test resets `keypad_` first, because the
    // assignment builds the new window before it releases the old one. A failed check here returns
    // only from Start(), not from the calling test.
    void Start()
    {
        keypad_ = std::make_unique<KeepingKeypad>();
        // A failure box shown at start may take the activation; the keypad only needs to be up.
        QVERIFY(QTest::qWaitForWindowExposed(&keypad_->window));
    }

private slots:
    void init()
    {
        // The folder and variables must be in place before Start(), as the window finds its
        // history and preferences through them. A new folder for each test keeps stored tapes from
        // leaking into the next.
        dir_ = std::make_unique<TempDir>();
        qputenv("SUMWRIGHT_STATE_DIR", QByteArray::fromStdString((dir_->path() / "state").string()));
        qputenv("SUMWRIGHT_CONFIG_DIR", QByteArray::fromStdString((dir_->path() / "config").string()));
        qputenv("HOME", QByteArray::fromStdString(dir_->path().string()));
    }
    void cleanup()
    {
        // The window goes before the folder that holds its files.
        keypad_.reset();
        dir_.reset();
    }

    void ctrl_z_right_after_escape_restores_the_cleared_tape()
    {
        Start();
        keypad_->Type("5+3=");
        const auto items = keypad_->items();
        keypad_->Press(Qt::Key_Escape, {});
        QCOMPARE(keypad_->display(), std::string());
        keypad_->Press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(keypad_->items(), items);
        QCOMPARE(keypad_->display(), std::string("8"));
        QCOMPARE(keypad_->beep.count(), 0);
        // Typed keys are never undone: with nothing else to undo, Ctrl+Z beeps.
        keypad_->Type("+2=");
        keypad_->Press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(keypad_->beep.count(), 1);
        // The restored 8 is a live result: +2= carries on from it to 10, and the refused undo
        // leaves that 10 alone.
        QCOMPARE(keypad_->display(), std::string("10"));
    }

    void reopen_last_tape_brings_back_the_previous_run_and_twice_swaps_back()
    {
        Start();
        keypad_->Type("12.5+7.5=");
        keypad_.reset(); // the program ends
        Start();
        QCOMPARE(keypad_->items(), Reference("").items()); // the window starts with an empty tape
        // Gives the second run a tape of its own, so the first reopen has something to put away
        // and the second something to bring back.
        keypad_->Type("9*");
        keypad_->Press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(keypad_->display(), std::string("20.0"));
        QCOMPARE(keypad_->items(), Reference("12.5+7.5=").items());
        keypad_->Press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(keypad_->items(), Reference("9*").items());
        keypad_.reset();
        const auto tapes = StoredTapes();
        // Two swaps leave two tapes: reopening moves between stored tapes and does not add copies.
        QCOMPARE(tapes.size(), std::size_t { 2 });
        QCOMPARE(tapes[0].display, std::string("20.0"));
    }

    void the_tapes_context_menu_offers_reopen_keeping_and_delete_all()
    {
        Start();
        QWidget* viewport = keypad_->window.tapeView()->viewport();
        const QPoint at = viewport->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        // The test can look at the menu only because sendEvent returns while it is open; a menu
        // run in its own event loop would block here.
        QMenu* menu = keypad_->transfer.contextMenu();
        QVERIFY(menu != nullptr);
        const QList<QAction*> actions = menu->actions();
        for (QAction* action :
            { keypad_->keeping.reopenAction(), keypad_->keeping.keepAction(), keypad_->keeping.deleteAllAction() })
            QVERIFY2(actions.contains(action), qPrintable(action->text()));
        QVERIFY(keypad_->keeping.keepAction()->isChecked()); // on by default
        QCOMPARE(keypad_->keeping.reopenAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
        menu->close();
    }

    void preferences_out_of_place_read_as_the_defaults()
    {
        const std::filesystem::path file = dir_->path() / "sumwright.conf";
        // The file does not exist yet, so this reads the defaults.
        QCOMPARE(ReadPreferences(file).retentionDays, 365);
        QVERIFY(ReadPreferences(file).keepTapes);
        // A number can be well formed and still be refused: 7 reads as 365 just as "many" does,
        // while the 90 written below is kept.
        for (const char* days : { "7", "-1", "many", "" }) {
            dir_->Write("sumwright.conf", std::string("[history]\nretentionDays=") + days + "\n");
            QCOMPARE(ReadPreferences(file).retentionDays, 365);
        }
        QVERIFY(WritePreferences(file, { false, 90 }));
        QCOMPARE(ReadPreferences(file).retentionDays, 90);
        QVERIFY(!ReadPreferences(file).keepTapes);
    }

    void reopen_with_no_stored_tape_beeps()
    {
        Start();
        keypad_->Press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(keypad_->beep.count(), 1);
    }

    void a_note_is_copied_after_its_line_and_never_shown_on_the_keypad_tape()
    {
        Start();
        keypad_->Type("12.05+1=");
        // Number 1 puts the note on the 12.05 line, the first line of the copied text.
        QCOMPARE(keypad_->session.SetNote(1, "lunch"), std::nullopt);
        QCOMPARE(keypad_->items(), Reference("12.05+1=").items());
        keypad_->Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // Numbers are aligned on the right with the operator after them, the note follows its own
        // line, and the result is repeated alone after a blank line.
        QCOMPARE(QGuiApplication::clipboard()->text(),
            QStringLiteral("           12.05    lunch\n               1 +\n           13.05 =\n\n13.05\n"));
    }

    void keeping_off_stores_nothing_and_is_remembered()
    {
        Start();
        keypad_->keeping.keepAction()->setChecked(false);
        keypad_->Type("5+5=");
        keypad_.reset();
        QVERIFY(StoredTapes().empty());
        QCOMPARE(ReadPreferences(PreferencesPath(ConfigEnvironment::FromProcess())).keepTapes, false);
        Start();
        QVERIFY(!keypad_->keeping.keepAction()->isChecked());
        // With keeping off from the start, no history is opened at all.
        QVERIFY(keypad_->keeping.history() == nullptr);
        keypad_->keeping.keepAction()->setChecked(true);
        keypad_->Type("1+");
        keypad_.reset();
        // The one tape is the unfinished "1+"; turning keeping on does not bring back the 5+5=
        // typed while it was off.
        QCOMPARE(StoredTapes().size(), std::size_t { 1 });
    }

    void delete_all_asks_first_and_keeps_the_current_tape()
    {
        Start();
        // Each C puts a tape away, so 1+1=, 2+2= and the current 3+ make the three counted below.
        keypad_->Type("1+1=C2+2=C3+");
        keypad_->keeping.deleteAllAction()->trigger();
        QMessageBox* box = keypad_->keeping.deleteAllBox();
        QVERIFY(box != nullptr);
        QTRY_VERIFY(box->isVisible());
        // Nothing is deleted until Yes is clicked.
        QCOMPARE(keypad_->keeping.history()->Tapes().size(), std::size_t { 3 });
        box->button(QMessageBox::Yes)->click();
        const auto tapes = keypad_->keeping.history()->Tapes();
        QCOMPARE(tapes.size(), std::size_t { 1 });
        QCOMPARE(tapes[0].id, keypad_->session.storedId());
        // The cleared tapes are gone: there is no Clear left to undo.
        keypad_->Press(Qt::Key_Escape, {});
        // The 4 comes between Escape and Ctrl+Z, unlike in the first test, where the undo follows
        // Escape directly and restores the tape.
        keypad_->Type("4");
        keypad_->Press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(keypad_->beep.count(), 1);
    }

    void a_damaged_history_is_reported_once_and_left_as_it_was()
    {
        const std::filesystem::path file = HistoryFile();
        std::filesystem::create_directories(file.parent_path());
        const std::string garbage(8192, '\x7e');
        {
            // The temporary stream closes at the end of this statement, so the bytes are in the
            // file before the window opens it.
            std::ofstream(file, std::ios::binary) << garbage;
        }
        Start();
        QMessageBox* box = keypad_->keeping.failureBox();
        QVERIFY(box != nullptr);
        QVERIFY(box->isVisible());
        // The box must not block the keypad: the sum typed below still works out to 8 while it is
        // open.
        QCOMPARE(box->windowModality(), Qt::NonModal);
        QVERIFY(box->text().contains(QStringLiteral("cannot be read")));
        keypad_->Type("5+3=");
        QCOMPARE(keypad_->display(), std::string("8"));
        keypad_->keeping.keepAction()->setChecked(false);
        keypad_->keeping.keepAction()->setChecked(true); // tried again, and still not said twice
        QCOMPARE(keypad_->keeping.failureBox(), box);
        box->close();
        keypad_.reset();
        // Compared after the window is gone, so a write made while closing would show too.
        QVERIFY(FileContent(file) == garbage);
    }
};

} // namespace sumwright

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(sumwright::TapeKeepingTest)
#include "tape_keeping_test.moc"
