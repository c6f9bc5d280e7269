#!/bin/sh
# What assistive technology reads over the AT-SPI bus from the real window after typed keys: runs
# itself again inside a private D-Bus session, with the accessibility bus and an X display.
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${SUMWRIGHT_IN_DBUS_SESSION:-}" ]; then
    for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
        [ -x "$(command -v $tool)" ] || { echo "FAIL: $tool is missing (scripts/install-deps installs it)"; exit 1; }
    done
    SUMWRIGHT_IN_DBUS_SESSION=1 exec dbus-run-session -- "$0" "$@" 2>/dev/null
fi
. "$here/x_session.sh"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
extra_pids=$!
keys='5+3=7'
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_program "$program"
xdotool type --delay 30 "$keys"
printf '%s\n' "$keys" | "$program" --batch | sed '/^display: /,$d' >"$session_dir/tape"
/usr/bin/python3 "$here/atspi_tree.py" "$app" "$session_dir/tape" 8
