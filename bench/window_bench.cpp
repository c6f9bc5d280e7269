// The keypad window offscreen: a typed key through Qt's event delivery until painted, on tapes of
// 0, 10^5 and 10^6 lines, without and with the history recording; the process's memory per
// committed tape line, without and with the tape's events and history; and the time from process
// start to the window shown, history included, against a bare Qt Widgets window with the same
// controls. The state and configuration folders are the benchmark's own.
#include "core/memory_calculator.h"
#include "history/history.h"
#include "history/replay.h"
#include "history/state_location.h"
#include "history/tape_session.h"
#include "resources/dialog_units.h"
#include "resources/layout.h"
#include "shell/calculator.h"
#include "shell/version.h"
#include "shell/window/application_beep.h"
#include "shell/window/display_label.h"
#include "shell/window/keypad_window.h"
#include "shell/window/tape_view.h"
#include "shell/window/window_mode.h"
#include "tests/common/temp_dir.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace sumwright;

struct Machine {
    Machine()
    {
        window.Attach(calculator.engine);
        window.show();
        QApplication::processEvents();
    }
    // Commits `lines` tape lines through the window's ports, as typed "1+" keys would, with the
    // event loop running now and then as it does between keys.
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

    // From now on the tape's events are recorded, and stored in a fresh history file.
    void Record()
    {
        std::error_code ignored;
        const std::filesystem::path file = HistoryPath(StateEnvironment::FromProcess());
        std::filesystem::remove(file, ignored);
        std::string problem;
        history = History::Open(file, HistoryMode::Write, problem);
        session = std::make_unique<TapeSession>(calculator.engine);
        session->AttachHistory(history.get());
    }
    ~Machine()
    {
        session.reset();
        history.reset();
    }

    ApplicationBeep beep;
    KeypadWindow window;
    Calculator calculator { window.tapeList(), window.display(), beep };
    std::unique_ptr<History> history;
    std::unique_ptr<TapeSession> session;
};

// Counts the paints of the widgets a key changes, to show each key was painted.
class PaintCounter final : public QObject {
public:
    long long paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A working session's keys; with `clear`, it ends in C and the tape stays short.
void TypeKeys(benchmark::State& bench, int lines, bool clear, bool record = false)
{
    const std::string_view keys = clear ? "1234.5+678.25-12\b3*1.5=/4=+99.99=C" : "1234.5+678.25-12\b3*1.5=/4=+99.99=";
    Machine m;
    if (record)
        m.Record();
    m.Fill(lines);
    if (m.history)
        m.history->Flush();
    PaintCounter counter;
    m.window.tapeView()->viewport()->installEventFilter(&counter);
    std::size_t k = 0;
    for (auto _ : bench) {
        const QString text(QLatin1Char(keys[k]));
        QCoreApplication::postEvent(&m.window, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text));
        // The key; then the repaint it asked for, which the event loop takes right after it.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        k = k + 1 == keys.size() ? 0 : k + 1;
    }
    bench.counters["lines"] = m.calculator.tape.lineCount();
    bench.counters["tape_paints_per_key"]
        = static_cast<double>(counter.paints) / static_cast<double>(bench.iterations());
}

void PaintKeyEmptyTape(benchmark::State& bench)
{
    TypeKeys(bench, 0, true);
}
BENCHMARK(PaintKeyEmptyTape)->Unit(benchmark::kMicrosecond);

void PaintKeyHundredThousandLines(benchmark::State& bench)
{
    TypeKeys(bench, 100000, false);
}
BENCHMARK(PaintKeyHundredThousandLines)->Unit(benchmark::kMicrosecond);

void PaintKeyMillionLines(benchmark::State& bench)
{
    TypeKeys(bench, 1000000, false);
}
BENCHMARK(PaintKeyMillionLines)->Unit(benchmark::kMicrosecond);

// With history on, a Clear ends a tape in the file each round, as a user clearing would.
void PaintKeyHistoryEmptyTape(benchmark::State& bench)
{
    TypeKeys(bench, 0, true, true);
}
BENCHMARK(PaintKeyHistoryEmptyTape)->Unit(benchmark::kMicrosecond);

void PaintKeyHistoryMillionLines(benchmark::State& bench)
{
    TypeKeys(bench, 1000000, false, true);
}
BENCHMARK(PaintKeyHistoryMillionLines)->Unit(benchmark::kMicrosecond);

// A stored tape of 10^6 lines made current in the window, as Reopen Last Tape makes it: its events
// replayed through the window's tape view in one bulk change, then the view shown and painted.
void ReopenMillionLinesInWindow(benchmark::State& bench)
{
    MemoryCalculator typed;
    TapeSession stored(typed.engine);
    while (typed.tape.lineCount() < 1000000)
        typed.Press(typed.tape.lineCount() % 3 == 0 ? "1234.5+" : "7.25=");
    for (auto _ : bench) {
        bench.PauseTiming();
        auto m = std::make_unique<Machine>();
        bench.ResumeTiming();
        m->window.tapeView()->BeginBulkChange();
        m->window.displayLabel()->HoldUpdates(true);
        Replay(stored.document().events(), m->calculator.engine);
        m->window.displayLabel()->HoldUpdates(false);
        m->window.tapeView()->EndBulkChange();
        QApplication::processEvents();
        bench.PauseTiming();
        m.reset();
        bench.ResumeTiming();
    }
}
BENCHMARK(ReopenMillionLinesInWindow)->Unit(benchmark::kMillisecond)->Iterations(2);

long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Allocated bytes, including the large blocks the allocator maps on their own.
std::size_t HeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The whole process's growth for a million committed lines: both copies the tape keeps, the
// view's share and the allocator's.
void LineMemory(benchmark::State& bench, bool record)
{
    constexpr int kLines = 1000000;
    for (auto _ : bench) {
        Machine m;
        if (record)
            m.Record();
        malloc_trim(0);
        const std::size_t heapBefore = HeapBytes();
        const long residentBefore = ResidentBytes();
        m.Fill(kLines);
        // What is still queued for the writer is not the tape's to keep.
        if (m.history)
            m.history->Flush();
        const std::size_t heapAfter = HeapBytes();
        const long residentAfter = ResidentBytes();
        bench.counters["bytes_per_line"] = static_cast<double>(residentAfter - residentBefore) / kLines;
        bench.counters["heap_bytes_per_line"] = static_cast<double>(heapAfter - heapBefore) / kLines;
    }
}

void TapeLineMemory(benchmark::State& bench)
{
    LineMemory(bench, false);
}
BENCHMARK(TapeLineMemory)->Unit(benchmark::kMillisecond);

// The program as it runs: the tape's events kept beside its lines, and the history recording.
void TapeLineMemoryWithEvents(benchmark::State& bench)
{
    LineMemory(bench, true);
}
BENCHMARK(TapeLineMemoryWithEvents)->Unit(benchmark::kMillisecond);

// The same controls as plain Qt widgets, in the same places and the same fixed-pitch font: what
// any Qt window with them costs to start.
void ShowBareWindow(QWidget& window)
{
    window.setWindowTitle(QString::fromUtf8(kProgramTitle));
    window.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QFontMetrics metrics(window.font());
    const DialogBase base { metrics.averageCharWidth(), metrics.height() };
    window.setFixedSize(DialogX(KeypadLayout().w, base), DialogY(KeypadLayout().h, base));
    for (const ControlLayout& control : KeypadLayout().controls) {
        QWidget* widget = control.kind == ControlKind::TapeList ? static_cast<QWidget*>(new QListWidget(&window))
            : control.kind == ControlKind::Display              ? static_cast<QWidget*>(new QLabel(&window))
                                                   : new QPushButton(QString::fromLatin1(control.caption), &window);
        const PixelRect p = ToPixels(control, base);
        widget->setGeometry(p.x, p.y, p.w, p.h);
    }
    window.show();
}

// Child mode: start as the program does, show one window, and exit once it has been exposed.
int RunStartupChild(std::string_view which, int argc, char** argv)
{
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> bare;
    std::unique_ptr<WindowProgram> program;
    QWidget* shown = nullptr;
    if (which == "bare") {
        bare = std::make_unique<QWidget>();
        ShowBareWindow(*bare);
        shown = bare.get();
    } else {
        program = std::make_unique<WindowProgram>(Options {});
        shown = &program->window();
    }
    while (!shown->windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The moment the window is shown, on the clock the parent started from; tearing down is not timed.
    const auto shownAt = std::chrono::steady_clock::now().time_since_epoch();
    std::printf(
        "%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(shownAt).count()));
    std::fflush(stdout);
    return 0;
}

// From just before the child is started to the moment it reports its window shown, or -1.
double SpawnMilliseconds(const char* which)
{
    std::string arg = std::string("--startup-child=") + which;
    char self[] = "/proc/self/exe";
    char* args[] = { self, arg.data(), nullptr };
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const auto start = std::chrono::steady_clock::now().time_since_epoch();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string report;
    char buffer[64];
    for (ssize_t n; spawned == 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0
        || report.empty())
        return -1;
    const long long shownAt = std::stoll(report);
    const long long startedAt = std::chrono::duration_cast<std::chrono::nanoseconds>(start).count();
    return static_cast<double>(shownAt - startedAt) / 1e6;
}

// Each start-up is spawned once untimed first, so both find the libraries in the file cache.
void StartUp(benchmark::State& bench, const char* which)
{
    if (SpawnMilliseconds(which) < 0) {
        bench.SkipWithError("the child did not show its window");
        return;
    }
    for (auto _ : bench) {
        const double milliseconds = SpawnMilliseconds(which);
        bench.SetIterationTime(milliseconds / 1000);
    }
}

void StartUpKeypadWindow(benchmark::State& bench)
{
    StartUp(bench, "keypad");
}
BENCHMARK(StartUpKeypadWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

void StartUpBareQtWindow(benchmark::State& bench)
{
    StartUp(bench, "bare");
}
BENCHMARK(StartUpBareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window keeps its tapes and preferences: here, and in the start-up children, in folders
    // of the benchmark's own, never in the home. A child leaves the parent's folder to it.
    std::unique_ptr<sumwright::TempDir> state;
    if (std::getenv("SUMWRIGHT_BENCH_STATE") == nullptr) {
        state = std::make_unique<sumwright::TempDir>();
        setenv("SUMWRIGHT_BENCH_STATE", state->path().c_str(), 1);
        setenv("SUMWRIGHT_STATE_DIR", (state->path() / "state").c_str(), 1);
        setenv("SUMWRIGHT_CONFIG_DIR", (state->path() / "config").c_str(), 1);
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg.rfind("--startup-child=", 0) == 0)
            return RunStartupChild(arg.substr(16), argc, argv);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
