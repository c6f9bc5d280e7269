// The window tests' records: a keypad window over a fresh calculator, and the terminal mode's
// records for the same keys, which the window must match.
#pragma once

#include "core/memory_calculator.h"
#include "shell/calculator.h"
#include "shell/key_path.h"
#include "shell/window/display_label.h"
#include "shell/window/keypad_window.h"
#include "shell/window/tape_view.h"

#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace sumwright {

inline std::vector<std::string> ItemsOf(const ListPort& list)
{
    std::vector<std::string> all;
    for (int i = 0; i < list.Count(); ++i)
        all.push_back(list.Text(i));
    return all;
}

// Shown and activated; the test waits for it to become active.
struct WindowKeypad {
    WindowKeypad()
    {
        window.Attach(calculator.engine);
        window.show();
        window.activateWindow();
    }

    void Type(const char* keys) { QTest::keyClicks(&window, QString::fromLatin1(keys)); }
    void Click(int id) { QTest::mouseClick(window.button(id), Qt::LeftButton); }
    std::vector<std::string> items() const { return ItemsOf(*window.tapeView()); }
    std::string display() const { return window.displayLabel()->Text(); }

    CountingBeep beep;
    KeypadWindow window;
    Calculator calculator { window.tapeList(), window.display(), beep };
};

// The terminal mode's records after `keys`.
struct Reference : MemoryCalculator {
    explicit Reference(const std::string& keys) { TypeKeys(engine, keys); }
    std::vector<std::string> items() const { return Items(); }
};

} // namespace sumwright
