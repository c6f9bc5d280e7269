// The keypad window offscreen: a typed key through Qt's event delivery until painted, on tapes of
// 0, 10^5 and 10^6 lines; the process's memory per committed tape line; and the time from process
// start to the window shown, against a bare Qt Widgets window with the same controls.
#include "resources/dialog_units.h"
#include "resources/layout.h"
#include "shell/application_beep.h"
#include "shell/calculator.h"
#include "shell/keypad_window.h"
#include "shell/tape_view.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

    ApplicationBeep beep;
    KeypadWindow window;
    Calculator calculator { window.tapeList(), window.display(), beep };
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
void TypeKeys(benchmark::State& bench, int lines, bool clear)
{
    const std::string_view keys = clear ? "1234.5+678.25-12\b3*1.5=/4=+99.99=C" : "1234.5+678.25-12\b3*1.5=/4=+99.99=";
    Machine m;
    m.Fill(lines);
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

void TypedKeyEmptyTape(benchmark::State& bench)
{
    TypeKeys(bench, 0, true);
}
BENCHMARK(TypedKeyEmptyTape)->Unit(benchmark::kMicrosecond);

void TypedKeyLongTape(benchmark::State& bench)
{
    TypeKeys(bench, static_cast<int>(bench.range(0)), false);
}
BENCHMARK(TypedKeyLongTape)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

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
void MemoryPerLine(benchmark::State& bench)
{
    constexpr int kLines = 1000000;
    for (auto _ : bench) {
        Machine m;
        malloc_trim(0);
        const std::size_t heapBefore = HeapBytes();
        const long residentBefore = ResidentBytes();
        m.Fill(kLines);
        const std::size_t heapAfter = HeapBytes();
        const long residentAfter = ResidentBytes();
        bench.counters["heap_bytes_per_line"] = static_cast<double>(heapAfter - heapBefore) / kLines;
        bench.counters["rss_bytes_per_line"] = static_cast<double>(residentAfter - residentBefore) / kLines;
    }
}
BENCHMARK(MemoryPerLine)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same controls as plain Qt widgets, in the same places: what any Qt window costs to start.
void ShowBareWindow(QWidget& window)
{
    window.setWindowTitle(QStringLiteral("Sumwright 1.7"));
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

// Child mode: start, show one window, and exit once it has been exposed.
int RunStartupChild(std::string_view which, int argc, char** argv)
{
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> bare;
    std::unique_ptr<Machine> keypad;
    QWidget* shown = nullptr;
    if (which == "bare") {
        bare = std::make_unique<QWidget>();
        ShowBareWindow(*bare);
        shown = bare.get();
    } else {
        QApplication::setWindowIcon(QIcon()); // as the program, which sets its icon on the window
        keypad = std::make_unique<Machine>();
        shown = &keypad->window;
    }
    while (!shown->windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}

double SpawnMilliseconds(const char* which)
{
    std::string arg = std::string("--startup-child=") + which;
    char self[] = "/proc/self/exe";
    char* args[] = { self, arg.data(), nullptr };
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, args, environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0
        ? std::chrono::duration<double, std::milli>(end - start).count()
        : -1;
}

// Alternates the two so that both see the same machine load and file cache.
void StartUpToWindowShown(benchmark::State& bench)
{
    std::vector<double> keypad, bare;
    for (auto _ : bench) {
        keypad.push_back(SpawnMilliseconds("keypad"));
        bare.push_back(SpawnMilliseconds("bare"));
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    bench.counters["keypad_ms"] = median(keypad);
    bench.counters["bare_ms"] = median(bare);
    bench.counters["ratio"] = median(keypad) / median(bare);
}
BENCHMARK(StartUpToWindowShown)->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
