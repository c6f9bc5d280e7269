#!/bin/sh
# What assistive technology reads over the AT-SPI bus from the real tape window: runs itself again
# inside a private D-Bus session, with the accessibility bus and an X display.
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${SUMWRIGHT_IN_DBUS_SESSION:-}" ]; then
    for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
        [ -x "$(command -v $tool)" ] || { echo "FAIL: $tool is missing (scripts/install-deps installs it)"; exit 1; }
    done
    SUMWRIGHT_IN_DBUS_SESSION=1 exec dbus-run-session -- "$0" "$@" 2>/dev/null
fi
. "$here/../common/x_session.sh"
dir=$(mktemp -d)
cleanup() { kill ${app:-} ${bus_launcher:-} 2>/dev/null; stop_x_session; rm -rf "$dir"; }
trap cleanup EXIT
session_bus=$DBUS_SESSION_BUS_ADDRESS
start_x_session "$dir" || { echo "FAIL: $x_failure"; exit 1; }
DBUS_SESSION_BUS_ADDRESS=$session_bus
export DBUS_SESSION_BUS_ADDRESS
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$dir/bus.log" 2>&1 &
bus_launcher=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$dir/out" 2>&1 &
app=$!
wid=$(wait_for_window 'Sumwright 1\.7') || { echo "FAIL: no window titled Sumwright 1.7"; cat "$dir/out"; exit 1; }
xdotool windowactivate --sync "$wid" >/dev/null 2>&1
xdotool type --delay 30 '12.50+4.25='
xdotool key ctrl+t
tape=$(wait_for_window 'Tape - Sumwright') || { echo "FAIL: Ctrl+T opened no tape window"; cat "$dir/out"; exit 1; }
xdotool windowactivate --sync "$tape" >/dev/null 2>&1
# Typed into the tape window, these reach the calculator; Escape there never clears.
xdotool type --delay 30 '7'
xdotool key Escape
/usr/bin/python3 "$here/tape_window_atspi.py" "$app"
