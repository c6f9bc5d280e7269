#!/bin/sh
# Accessibility over a private AT-SPI bus, as a screen reader meets it: the window tests that need
# an active accessibility bridge, then the built program checked from the bus by atspi_check.py.
set -u
program=$1
window_tests=$2
here=$(dirname "$0")
for tool in Xvfb xdotool xdpyinfo gdbus dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v $tool >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps installs it)"; exit 1; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
    || { echo "FAIL: python3-gi or gir1.2-atspi-2.0 is missing (scripts/install-deps installs them)"; exit 1; }

if [ "${SUMWRIGHT_IN_BUS:-}" != 1 ]; then
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
    # The bus's socket and the desktop settings stay in a directory of this test's own.
    mkdir -m 700 "$dir/run" "$dir/home"
    SUMWRIGHT_IN_BUS=1 XDG_RUNTIME_DIR="$dir/run" HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" \
        SUMWRIGHT_STATE_DIR="$dir/home/state" SUMWRIGHT_CONFIG_DIR="$dir/home/config" \
        dbus-run-session -- "$0" "$@" >"$dir/log" 2>&1
    status=$?
    cat "$dir/log"
    exit $status
fi

# The server picks a free display itself, so tests running side by side never share one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$HOME/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
i=0
until [ -s "$HOME/display" ]; do
    i=$((i + 1)); [ $i -lt 300 ] || { echo "FAIL: Xvfb chose no display"; exit 1; }; sleep 0.1
done
export DISPLAY=:$(cat "$HOME/display")
unset WAYLAND_DISPLAY
i=0
until xdpyinfo >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -lt 100 ] || { echo "FAIL: Xvfb did not start"; exit 1; }; sleep 0.1
done

# Qt's bridge joins the accessibility bus once it is there, but does not start it.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress >/dev/null \
    || { echo "FAIL: the accessibility bus did not start"; exit 1; }
status=0
out=$(QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$window_tests" \
    each_committed_line_is_announced_as_it_appears assistive_technology_sees_names_items_and_the_display 2>&1)
if [ $? -ne 0 ] || printf '%s\n' "$out" | grep -q '^SKIP'; then
    printf 'FAIL: the window tests with an active bridge\n%s\n' "$out"
    status=1
fi
printf '%s\n' "$out" | grep '^Totals'

QT_QPA_PLATFORM=xcb /usr/bin/python3 "$here/atspi_check.py" "$program" || status=1
exit $status
