#!/usr/bin/python3
"""The keypad window as a screen reader sees it over the AT-SPI bus: the buttons' names and
descriptions, the tape named "Tape", the display's text, and each committed line announced.
The keys come from a real X keyboard: Ctrl+C must not clear, and with NumLock off the keypad's
7 and 5 (KP_Home, KP_Begin) still type digits, while the arrow block's Left is CE."""
import os
import subprocess
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

program = sys.argv[1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run_loop(milliseconds, done=lambda: False):
    """Lets bus events arrive for up to `milliseconds`, or until done() says enough."""
    loop = GLib.MainLoop()
    GLib.timeout_add(milliseconds, loop.quit)
    GLib.timeout_add(50, lambda: (loop.quit() if done() else True))
    loop.run()


def find_application(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    return None


def descendants(accessible):
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            yield child
            yield from descendants(child)


Atspi.init()
announced = []


def on_children_changed(event):
    if event.type.startswith("object:children-changed:add") and event.source.get_name() == "Tape":
        announced.append(event.any_data.get_name() if event.any_data is not None else None)


listener = Atspi.EventListener.new(on_children_changed)
listener.register("object:children-changed")

env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    app = None
    for _ in range(300):
        app = find_application("sumwright")
        if app is not None:
            break
        run_loop(100)
    if app is None:
        sys.exit("FAIL: the program never appeared on the AT-SPI bus")

    window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(process.pid)],
                            capture_output=True, text=True, timeout=60).stdout.split()[-1]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=60)
    subprocess.run(["xdotool", "type", "--delay", "30", "5+3="], check=True, timeout=60)
    lines = ["               5  ", "               3 +", "               8 ="]
    run_loop(30000, lambda: len(announced) >= len(lines))
    subprocess.run(["xdotool", "key", "--delay", "30", "ctrl+c", "ctrl+shift+c", "KP_Home", "KP_Begin", "Left"],
                   check=True, timeout=60)

    everything = list(descendants(app))
    buttons = {a.get_name(): a.get_description() for a in everything if a.get_role_name() == "push button"}
    expected = {"C": "clear", "CE": "clear entry", "%": "percent", "/": "divide", "*": "multiply",
                "-": "subtract", "+": "add", "=": "equals", ".": "decimal point", "0": "zero",
                "7": "seven", "PRINT": "print the tape", "HELP": "help",
                "CONVERT": "convert the total", "CONFIG": "edit the configuration"}
    check(len(buttons) == 23, f"23 buttons, not {len(buttons)}: {sorted(buttons)}")
    for name, description in expected.items():
        check(buttons.get(name) == description, f"button {name!r} is described {buttons.get(name)!r}")
    check(all(buttons.values()), "every button has a description")

    tapes = [a for a in everything if a.get_role_name() == "list" and a.get_name() == "Tape"]
    check(len(tapes) == 1, "one list named Tape")
    if tapes:
        def items():
            return [tapes[0].get_child_at_index(i).get_name() for i in range(tapes[0].get_child_count())]
        typed = lines + ["               7  "]
        run_loop(30000, lambda: items() == typed)
        check(items() == typed, f"the tape's items are {items()!r}")
    labels = [a.get_name() for a in everything if a.get_role_name() == "label"]
    check("8" in labels, f"the display reads 8, labels: {labels!r}")
    check(announced == lines, f"announced {announced!r}")
finally:
    process.terminate()
    process.wait(timeout=30)

for failure in failures:
    print("FAIL:", failure)
if not failures:
    print(f"checked {len(buttons)} buttons, the tape and the display; announced {len(announced)} lines")
sys.exit(1 if failures else 0)
