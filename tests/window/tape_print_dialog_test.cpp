// PRINT's dialog, driven offscreen: printing to a PDF file, Cancel, a second PRINT, a fresh start.
#include "core/memory_calculator.h"
#include "shell/window/tape_print_dialog.h"
#include "tests/common/full_filesystem.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace sumwright {

// Exercises TapePrintDialog through the widgets of the print dialog it shows, with simulated
// clicks and keystrokes. Qt Test calls init before each slot, which leaves the shared calculator
// holding 5+3= and a beep count of zero; the slot then builds a TapePrintDialog of its own and
// calls Open. TheDialog finds the dialog on screen, ChooseFile and Press act on it, and the slot
// waits for isOpen to turn false before it looks at the file, the failure box or the beeps. The
// temporary folder is shared by the slots, so those that use it pick different file names.
class TapePrintDialogTest : public QObject {
    Q_OBJECT

private:
    MemoryCalculator calculator;
    QTemporaryDir dir;

    // Closed dialogs may linger as hidden top-level widgets until they are deleted, so visibility
    // decides what counts.
    static QList<QPrintDialog*> VisibleDialogs()
    {
        QList<QPrintDialog*> dialogs;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintDialog*>(w); d != nullptr && d->isVisible())
                dialogs.push_back(d);
        return dialogs;
    }

    // Null means either no visible dialog or more than one, so a test that checks this pointer
    // also checks that Open showed exactly one.
    static QPrintDialog* TheDialog()
    {
        const QList<QPrintDialog*> dialogs = VisibleDialogs();
        return dialogs.size() == 1 ? dialogs.front() : nullptr;
    }

    // Picks "Print to File (PDF)" and types `file` as its name, as the user does.
    static void ChooseFile(QPrintDialog* dialog, const QString& file)
    {
        auto* printers = dialog->findChild<QComboBox*>("printers");
        QVERIFY(printers != nullptr);
        const int pdf = printers->findText("Print to File (PDF)");
        QVERIFY(pdf >= 0);
        printers->setCurrentIndex(pdf);
        auto* name = dialog->findChild<QLineEdit*>("filename");
        QVERIFY(name != nullptr);
        // The field can already hold a name, which typing would add to; selecting and deleting it
        // first leaves exactly `file`.
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
        QTest::keyClicks(name, file);
    }

    static void Press(QPrintDialog* dialog, QDialogButtonBox::StandardButton which)
    {
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(buttons != nullptr && buttons->button(which) != nullptr);
        QTest::mouseClick(buttons->button(which), Qt::LeftButton);
    }

    static QStringList PdfLines(const QString& file)
    {
        QProcess pdftotext;
        pdftotext.start("pdftotext", { "-raw", file, "-" });
        // waitForFinished also returns false when the program could not be started. The text
        // returned then matches no expected page, so the comparison fails with the reason in view.
        if (!pdftotext.waitForFinished())
            return { "pdftotext did not run" };
        QStringList lines;
        for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\n'))
            if (const QString text = line.trimmed().remove('\f'); !text.isEmpty())
                lines.push_back(text);
        return lines;
    }

    // The dialog asks before it replaces a file, in a box of its own event loop; this answers Yes.
    void ConfirmReplacing()
    {
        // The click in Press does not return until the box's event loop ends, so the answer has to
        // be arranged beforehand. The timer keeps firing inside that loop, every 10 ms, until a
        // modal box with a Yes button turns up.
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, timer, [timer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box->button(QMessageBox::Yes) == nullptr)
                return;
            box->button(QMessageBox::Yes)->click();
            // The timer is destroyed later because this code runs inside its own signal; without
            // this line the polling would go on and answer later boxes too.
            timer->deleteLater();
        });
        timer->start(10);
    }

private slots:
    void init()
    {
        calculator.engine.ClearAll();
        calculator.Press("5+3=");
        // Reset last, so that beeps from the set-up do not count.
        calculator.beep = CountingBeep();
    }

    void opens_without_owner_or_modality()
    {
        TapePrintDialog print(calculator.tape, calculator.display, calculator.beep);
        print.Open();
        QPrintDialog* dialog = TheDialog();
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->parentWidget(), nullptr);
        QCOMPARE(dialog->windowModality(), Qt::NonModal);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(print.isOpen());
    }

    // The keypad stays usable while the dialog is open, so what is printed is the tape at that moment.
    void accepting_prints_the_tape_as_it_is_then_into_the_chosen_file()
    {
        TapePrintDialog print(calculator.tape, calculator.display, calculator.beep);
        print.Open();
        QPrintDialog* dialog = TheDialog();
        QVERIFY(dialog != nullptr);
        calculator.Press("2+4");
        const QString file = dir.filePath("tape.pdf");
        ChooseFile(dialog, file);
        Press(dialog, QDialogButtonBox::Ok);
        QTRY_VERIFY(!print.isOpen());
        // The first three lines come from init. The first 2 was entered by the +, the last 2 is
        // the display; the 4 is still being typed and is not printed.
        QCOMPARE(PdfLines(file), (QStringList { "5", "3 +", "8 =", "2", "2" }));
        QCOMPARE(calculator.beep.count(), 0);
    }

    void a_file_that_cannot_be_written_whole_is_reported_and_the_old_file_kept()
    {
        FullFilesystem full;
        if (!full.unavailable().empty())
            QSKIP(full.unavailable().c_str());
        const std::string old = "%PDF-1.4 the tape printed before\n";
        const auto file = QString::fromStdString(full.Write("tape.pdf", old).string());
        TapePrintDialog print(calculator.tape, calculator.display, calculator.beep);
        print.Open();
        QPrintDialog* dialog = TheDialog();
        QVERIFY(dialog != nullptr);
        ChooseFile(dialog, file);
        ConfirmReplacing();
        Press(dialog, QDialogButtonBox::Ok);
        QTRY_VERIFY(!print.isOpen());
        QMessageBox* box = print.failureBox();
        QVERIFY(box != nullptr);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("Print Tape"));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->text(), QStringLiteral("The tape could not be printed to %1: No space left on device").arg(file));
        QCOMPARE(box->windowModality(), Qt::NonModal);
        QCOMPARE(box->parentWidget(), nullptr);
        // The earlier content and a single name in the folder: a failed print neither touches the
        // old file nor leaves a partial one beside it.
        QCOMPARE(FileContent(file.toStdString()), old);
        QCOMPARE(full.Names(), std::vector<std::string> { "tape.pdf" });
    }

    void cancel_prints_nothing_and_says_nothing()
    {
        TapePrintDialog print(calculator.tape, calculator.display, calculator.beep);
        print.Open();
        QPrintDialog* dialog = TheDialog();
        QVERIFY(dialog != nullptr);
        const QString file = dir.filePath("cancelled.pdf");
        ChooseFile(dialog, file);
        Press(dialog, QDialogButtonBox::Cancel);
        QTRY_VERIFY(!print.isOpen());
        QVERIFY(!QFile::exists(file));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(calculator.beep.count(), 0);
    }

    void second_print_while_open_beeps_and_opens_nothing()
    {
        TapePrintDialog print(calculator.tape, calculator.display, calculator.beep);
        print.Open();
        print.Open();
        QCOMPARE(VisibleDialogs().size(), 1);
        QCOMPARE(calculator.beep.count(), 1);
    }

    void each_print_starts_afresh_from_the_default_printer()
    {
        TapePrintDialog print(calculator.tape, calculator.display, calculator.beep);
        print.Open();
        QPrintDialog* first = TheDialog();
        QVERIFY(first != nullptr);
        const QString defaultName = first->findChild<QLineEdit*>("filename")->text();
        const QString chosen = dir.filePath("chosen.pdf");
        ChooseFile(first, chosen);
        Press(first, QDialogButtonBox::Ok);
        QTRY_VERIFY(!print.isOpen());
        QVERIFY(QFile::exists(chosen));

        print.Open();
        QPrintDialog* second = TheDialog();
        QVERIFY(second != nullptr);
        QCOMPARE(second->findChild<QLineEdit*>("filename")->text(), defaultName);
        // Guards the comparison above: had the chosen name equalled the default, a dialog that
        // remembered it would pass.
        QVERIFY(defaultName != chosen);
        QCOMPARE(calculator.beep.count(), 0);
    }
};

} // namespace sumwright

QTEST_MAIN(sumwright::TapePrintDialogTest)
#include "tape_print_dialog_test.moc"
