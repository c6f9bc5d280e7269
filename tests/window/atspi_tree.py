"""Checks the AT-SPI tree of the keypad window: atspi_tree.py PID TAPE_FILE DISPLAY_TEXT TITLE."""
import sys
import time

import dbus

ACCESSIBLE = 'org.a11y.atspi.Accessible'
CAPTIONS = ['C', 'CE', '%', 'PRINT', '/', '*', '-', 'HELP', '7', '8', '9', '+', 'CONVERT',
            '4', '5', '6', 'CONFIG', '1', '2', '3', '=', '0', '.']


def connect():
    session = dbus.SessionBus()
    bus = session.get_object('org.a11y.Bus', '/org/a11y/bus')
    return dbus.bus.BusConnection(bus.GetAddress(dbus_interface='org.a11y.Bus'))


class Node:
    def __init__(self, bus, ref):
        self.obj = bus.get_object(str(ref[0]), str(ref[1]))
        self.bus = bus
        props = dbus.Interface(self.obj, 'org.freedesktop.DBus.Properties')
        self.name = str(props.Get(ACCESSIBLE, 'Name'))
        self.count = int(props.Get(ACCESSIBLE, 'ChildCount'))
        self.role = str(self.obj.GetRoleName(dbus_interface=ACCESSIBLE))

    def children(self):
        return [Node(self.bus, self.obj.GetChildAtIndex(i, dbus_interface=ACCESSIBLE)) for i in range(self.count)]


def application(bus, pid):
    root = bus.get_object('org.a11y.atspi.Registry', '/org/a11y/atspi/accessible/root')
    dbus_daemon = bus.get_object('org.freedesktop.DBus', '/org/freedesktop/DBus')
    for _ in range(100):
        for ref in root.GetChildren(dbus_interface=ACCESSIBLE):
            owner_pid = dbus_daemon.GetConnectionUnixProcessID(str(ref[0]), dbus_interface='org.freedesktop.DBus')
            if int(owner_pid) == pid:
                return Node(bus, ref)
        time.sleep(0.1)
    sys.exit('FAIL: the program never registered on the accessibility bus')


def main():
    pid, tape_file, display, title = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    with open(tape_file) as f:
        tape = f.read().split('\n')[:-1]
    bus = connect()
    app = application(bus, pid)
    failures = []
    frames = app.children()
    if [(f.role, f.name) for f in frames] != [('frame', title)]:
        failures.append('the application should hold one frame "%s": %r' % (title, [(f.role, f.name) for f in frames]))
    else:
        # Typed keys arrive asynchronously; give the tape a moment to hold them all.
        for _ in range(50):
            controls = frames[0].children()
            lists = [c for c in controls if c.role == 'list']
            if lists and [item.name for item in lists[0].children()] == tape:
                break
            time.sleep(0.1)
        lists = [c for c in controls if c.role == 'list']
        labels = [c for c in controls if c.role == 'label']
        buttons = [c for c in controls if c.role == 'push button']
        if [l.name for l in lists] != ['Tape']:
            failures.append('one list named "Tape" expected: %r' % [l.name for l in lists])
        elif [item.name for item in lists[0].children()] != tape:
            failures.append('tape items %r, expected %r' % ([i.name for i in lists[0].children()], tape))
        if [l.name for l in labels] != [display]:
            failures.append('labels %r, expected only the display "%s"' % ([l.name for l in labels], display))
        if sorted(b.name for b in buttons) != sorted(CAPTIONS):
            failures.append('buttons %r' % [b.name for b in buttons])
        if len(controls) != 2 + len(CAPTIONS):
            failures.append('unexpected controls: %r' % [(c.role, c.name) for c in controls])
    for failure in failures:
        print('FAIL:', failure)
    sys.exit(1 if failures else 0)


main()
