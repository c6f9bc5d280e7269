# Sourced by the window's process tests: a private Xvfb display with a window manager, and helpers.
# Sets DISPLAY; start_program PROGRAM [ARGS] sets app and wid; cleanup runs on exit.
for tool in Xvfb openbox xdotool xdpyinfo xprop; do
    command -v $tool >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps installs it)"; exit 1; }
done
session_dir=$(mktemp -d)
# Xvfb picks a free display itself and writes its number, so parallel tests never collide.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$session_dir/display" >"$session_dir/xvfb.log" 2>&1 &
xvfb=$!
cleanup() { kill ${app:-} ${extra_pids:-} ${wm:-} $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$session_dir"; }
trap cleanup EXIT
i=0
until [ -s "$session_dir/display" ]; do
    i=$((i + 1)); [ $i -lt 100 ] || { echo "FAIL: Xvfb did not start"; cat "$session_dir/xvfb.log"; exit 1; }; sleep 0.1
done
export DISPLAY=:$(cat "$session_dir/display")
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
until xdpyinfo >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -lt 100 ] || { echo "FAIL: Xvfb does not answer"; exit 1; }; sleep 0.1
done
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# Windows mapped before the window manager is ready may stay unmanaged; wait for its check window.
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    i=$((i + 1)); [ $i -lt 100 ] || { echo "FAIL: the window manager did not start"; exit 1; }; sleep 0.1
done

start_program() {
    "$@" >"$session_dir/out" 2>&1 &
    app=$!
    i=0
    wid=""
    while [ -z "$wid" ]; do
        i=$((i + 1)); [ $i -lt 150 ] || { echo "FAIL: no window from $1"; cat "$session_dir/out"; exit 1; }
        sleep 0.1
        wid=$(xdotool search --onlyvisible --pid $app 2>/dev/null | tail -n 1)
    done
    xdotool windowactivate --sync "$wid" >/dev/null 2>&1
}
