#!/bin/sh
# The installed program's HELP, clicked in its real window, opens the help viewer on the page
# installed in its own prefix: the program's main thread, which loads the page, is traced and
# must open that very file.
. "$(dirname "$0")/install_prefix.sh"
. "$(dirname "$0")/../common/x_session.sh"

page=$prefix/share/sumwright/help/sumwrght.html
[ -f "$page" ] || { echo "FAIL: the help page is not installed"; exit 1; }
command -v strace >/dev/null || { echo "FAIL: strace is missing (scripts/install-deps installs it)"; exit 1; }
cleanup() {
    kill ${program:-} ${tracer:-} 2>/dev/null
    stop_x_session
    rm -rf "$work"
}
start_x_session "$work" || { echo "FAIL: $x_failure"; exit 1; }

mkdir "$work/config"
# A sanitized build checks for leaks in its other tests: the leak checker cannot run under a tracer.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SUMWRIGHT_CONFIG_DIR=$work/config strace -qq -e trace=openat -o "$work/trace" "$prefix/bin/sumwright" \
    >"$work/out" 2>&1 &
tracer=$!
keypad=$(wait_for_window "$title") || { echo "FAIL: no keypad window"; cat "$work/out"; exit 1; }
program=$(xdotool getwindowpid "$keypad")
# HELP sits at 72,80 and is 32 x 14 in the keypad's 112 x 166 dialog units; the window is
# exactly that size in pixels, so its middle is found in proportion.
eval "$(xdotool getwindowgeometry --shell "$keypad")"
xdotool mousemove --window "$keypad" $((WIDTH * 88 / 112)) $((HEIGHT * 87 / 166)) click 1
wait_for_window "Sumwright Help" >/dev/null || { echo "FAIL: HELP opened no help window"; exit 1; }
grep -F "\"$page\"" "$work/trace" | grep -q ' = [0-9]' \
    || fail "the help viewer did not open $page; it opened: $(grep -F sumwrght "$work/trace")"

# The tracer ends with the program's own exit status.
close_window "$keypad" $tracer || { echo "FAIL: $x_failure"; cat "$work/out"; exit 1; }
program=""
tracer=""
[ $x_status -eq 0 ] || fail "exit status $x_status after the keypad was closed: $(cat "$work/out")"
exit $status
