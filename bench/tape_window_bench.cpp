// The tape window open beside the keypad, offscreen: a key typed there through Qt's event delivery
// until both tapes are painted, on tapes of 0, 10^3 and 10^6 lines and while a find looks through
// 10^6 lines; one step of that find; a whole find over 10^6 lines that matches nothing; and a
// correction of the first entry of 10^5 and 10^6 lines, recalculated and painted.
#include "history/tape_session.h"
#include "shell/calculator.h"
#include "shell/window/application_beep.h"
#include "shell/window/keypad_window.h"
#include "shell/window/tape_keeping.h"
#include "shell/window/tape_print_dialog.h"
#include "shell/window/tape_search.h"
#include "shell/window/tape_table_model.h"
#include "shell/window/tape_table_view.h"
#include "shell/window/tape_transfer.h"
#include "shell/window/tape_view.h"
#include "shell/window/tape_window.h"
#include "shell/window/tape_window_opener.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>

#include <benchmark/benchmark.h>

#include <string_view>

namespace {

using namespace sumwright;

Options NoHistory()
{
    Options options;
    options.noHistory = true;
    return options;
}

// The program's windows over one calculator, the tape window open; nothing is kept between runs,
// so the figures are the window's own, not the disk's.
struct Machine {
    Machine()
    {
        keypad.Attach(calculator.engine);
        keypad.show();
        opener.Open();
        QApplication::processEvents();
    }
    // Commits `lines` tape lines, as typed "1+" keys would, the event loop running now and then.
    void Fill(int lines)
    {
        for (int i = 0; i < lines; ++i) {
            calculator.engine.PressKey('1');
            calculator.engine.PressKey('+');
            if (i % 1000 == 0)
                QApplication::processEvents();
        }
        QApplication::processEvents();
    }
    TapeWindow& window() { return *opener.window(); }

    ApplicationBeep beep;
    KeypadWindow keypad;
    Calculator calculator { keypad.tapeList(), keypad.display(), beep };
    TapeTransfer transfer { keypad, calculator.engine };
    TapePrintDialog print { calculator.tape, keypad.display(), beep };
    TapeSession session { calculator.engine };
    TapeKeeping keeping { keypad, session, transfer, NoHistory() };
    TapeWindowOpener opener { keypad, calculator.engine, transfer, print, session, keeping,
        TapeWindowSettings({}, {}) };
};

class PaintCounter final : public QObject {
public:
    long long paints = 0;
    long long height = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            height += static_cast<QPaintEvent*>(event)->region().boundingRect().height();
        }
        return false;
    }
};

// A working session's keys, typed into the tape window; with `clear`, it ends in C and the tape
// stays short. With `finding`, a find for a text no line holds runs the whole time.
void TypeKeys(benchmark::State& bench, int lines, bool clear, bool finding)
{
    const std::string_view keys = clear ? "1234.5+678.25-12\b3*1.5=/4=+99.99=C" : "1234.5+678.25-12\b3*1.5=/4=+99.99=";
    Machine m;
    m.Fill(lines);
    PaintCounter counter;
    m.window().table()->viewport()->installEventFilter(&counter);
    TapeSearch& search = *m.window().search();
    std::size_t k = 0;
    for (auto _ : bench) {
        if (finding && !search.running())
            search.Start(QStringLiteral("no such line"), 0, false);
        const QString text(QLatin1Char(keys[k]));
        QCoreApplication::postEvent(
            m.window().table(), new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        k = k + 1 == keys.size() ? 0 : k + 1;
    }
    bench.counters["lines"] = m.calculator.tape.lineCount();
    bench.counters["painted_height_per_key"]
        = static_cast<double>(counter.height) / static_cast<double>(bench.iterations());
    bench.counters["table_paints_per_key"]
        = static_cast<double>(counter.paints) / static_cast<double>(bench.iterations());
}

void TapeWindowKeyEmptyTape(benchmark::State& bench)
{
    TypeKeys(bench, 0, true, false);
}
BENCHMARK(TapeWindowKeyEmptyTape)->Unit(benchmark::kMicrosecond);

// A tape that fills the window: what a key costs once every row in view has a line.
void TapeWindowKeyThousandLines(benchmark::State& bench)
{
    TypeKeys(bench, 1000, false, false);
}
BENCHMARK(TapeWindowKeyThousandLines)->Unit(benchmark::kMicrosecond);

void TapeWindowKeyMillionLines(benchmark::State& bench)
{
    TypeKeys(bench, 1000000, false, false);
}
BENCHMARK(TapeWindowKeyMillionLines)->Unit(benchmark::kMicrosecond);

void TapeWindowKeyDuringFind(benchmark::State& bench)
{
    TypeKeys(bench, 1000000, false, true);
}
BENCHMARK(TapeWindowKeyDuringFind)->Unit(benchmark::kMicrosecond);

// The longest the event loop waits for a find: one step.
void FindStepMillionLines(benchmark::State& bench)
{
    Machine m;
    m.Fill(1000000);
    TapeSearch& search = *m.window().search();
    for (auto _ : bench) {
        if (!search.running())
            search.Start(QStringLiteral("no such line"), 0, false);
        search.Step();
    }
}
BENCHMARK(FindStepMillionLines)->Unit(benchmark::kMicrosecond);

void FindWholeMillionLines(benchmark::State& bench)
{
    Machine m;
    m.Fill(1000000);
    TapeSearch& search = *m.window().search();
    for (auto _ : bench) {
        search.Start(QStringLiteral("no such line"), 0, false);
        while (search.Step()) { }
    }
}
BENCHMARK(FindWholeMillionLines)->Unit(benchmark::kMillisecond);

// A correction of the first entry typed into the tape window's number cell, as F2 and Enter
// make it: the whole tape recalculated, then both tapes and the display painted.
void CorrectFirstEntryPainted(benchmark::State& bench, int lines)
{
    // Entries with decimals under every operator but "/", a total now and then, as in bench_correction.
    static constexpr std::string_view kLines[] = { "1234.5+", "678.25-", "12.5*", "1.0001%", "99.99=" };
    Machine m;
    for (int line = 0; m.calculator.tape.lineCount() < lines; ++line) {
        for (const char key : kLines[line % std::size(kLines)])
            m.calculator.engine.PressKey(static_cast<unsigned char>(key));
        if (line % 1000 == 0)
            QApplication::processEvents();
    }
    QApplication::processEvents();
    TapeTableModel& model = *m.window().model();
    PaintCounter counter;
    m.keypad.tapeView()->viewport()->installEventFilter(&counter);
    int k = 0;
    for (auto _ : bench) {
        // Two numbers in turn, so that every correction changes the tape.
        model.setData(model.index(0, TapeTableModel::NumberColumn), ++k % 2 == 0 ? "2" : "3", Qt::EditRole);
        QCoreApplication::processEvents(); // the correction, queued behind the editor
        QCoreApplication::processEvents(); // the repaints it asked for
        QCoreApplication::sendPostedEvents();
    }
    if (m.session.document().corrections().empty())
        bench.SkipWithError("no correction was made");
    bench.counters["lines"] = m.calculator.tape.lineCount();
    bench.counters["tape_paints"] = static_cast<double>(counter.paints) / static_cast<double>(bench.iterations());
}

void CorrectFirstEntryPaintedHundredThousandLines(benchmark::State& bench)
{
    CorrectFirstEntryPainted(bench, 100000);
}
BENCHMARK(CorrectFirstEntryPaintedHundredThousandLines)->Unit(benchmark::kMillisecond);

void CorrectFirstEntryPaintedMillionLines(benchmark::State& bench)
{
    CorrectFirstEntryPainted(bench, 1000000);
}
BENCHMARK(CorrectFirstEntryPaintedMillionLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
