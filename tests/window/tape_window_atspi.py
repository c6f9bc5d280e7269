"""Checks the AT-SPI tree of the tape window: tape_window_atspi.py PID.

The window is a frame "Tape - Sumwright" holding a table named "Tape" whose rows are the tape's
lines (line number, number, operator, note) with the row being typed last, and the status line."""
import sys
import time

import dbus

ACCESSIBLE = 'org.a11y.atspi.Accessible'
TABLE = 'org.a11y.atspi.Table'
PROPERTIES = 'org.freedesktop.DBus.Properties'
EXPECTED = [['1', '12.50', '', '', ''], ['2', '4.25', '+', '', ''], ['3', '16.75', '=', '', ''], ['', '7', '', '', '']]
STATUS = 'Entries: 0    Total: 16.75    Grand total: 16.75'


def connect():
    session = dbus.SessionBus()
    bus = session.get_object('org.a11y.Bus', '/org/a11y/bus')
    return dbus.bus.BusConnection(bus.GetAddress(dbus_interface='org.a11y.Bus'))


class Node:
    def __init__(self, bus, ref):
        self.obj = bus.get_object(str(ref[0]), str(ref[1]))
        self.bus = bus
        props = dbus.Interface(self.obj, PROPERTIES)
        self.name = str(props.Get(ACCESSIBLE, 'Name'))
        self.count = int(props.Get(ACCESSIBLE, 'ChildCount'))
        self.role = str(self.obj.GetRoleName(dbus_interface=ACCESSIBLE))

    def children(self):
        # A table's children are its cells, read through the table interface instead.
        if self.role == 'table':
            return []
        return [Node(self.bus, self.obj.GetChildAtIndex(i, dbus_interface=ACCESSIBLE)) for i in range(self.count)]

    def descendants(self):
        for child in self.children():
            yield child
            yield from child.descendants()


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


def rows_of(table):
    props = dbus.Interface(table.obj, PROPERTIES)
    rows, columns = int(props.Get(TABLE, 'NRows')), int(props.Get(TABLE, 'NColumns'))
    return [[Node(table.bus, table.obj.GetAccessibleAt(r, c, dbus_interface=TABLE)).name for c in range(columns)]
            for r in range(rows)]


def main():
    bus = connect()
    app = application(bus, int(sys.argv[1]))
    failures = []
    frames = [f for f in app.children() if f.name == 'Tape - Sumwright']
    if len(frames) != 1:
        print('FAIL: no frame "Tape - Sumwright": %r' % [(f.role, f.name) for f in app.children()])
        sys.exit(1)
    rows, labels = [], []
    # Typed keys arrive asynchronously; give the table a moment to hold them all.
    for _ in range(50):
        nodes = list(frames[0].descendants())
        tables = [n for n in nodes if n.role == 'table' and n.name == 'Tape']
        labels = [n.name for n in nodes if n.role == 'label']
        rows = rows_of(tables[0]) if tables else []
        if rows == EXPECTED and STATUS in labels:
            break
        time.sleep(0.1)
    if rows != EXPECTED:
        failures.append('table rows %r, expected %r' % (rows, EXPECTED))
    if STATUS not in labels:
        failures.append('no status line "%s" among the labels %r' % (STATUS, labels))
    for failure in failures:
        print('FAIL:', failure)
    sys.exit(1 if failures else 0)


main()
