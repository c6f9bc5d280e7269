#!/bin/sh
# A window killed with SIGKILL after typing loses no committed line: --tapes and --reopen show
# every one. Its state and configuration are the test's own folders.
# Arguments: PROGRAM.
set -u
program=$1
. "$(dirname "$0")/../common/x_session.sh"
dir=$(mktemp -d)
cleanup() { kill -9 ${app:-} 2>/dev/null; stop_x_session; rm -rf "$dir"; }
trap cleanup EXIT
start_x_session "$dir" || { echo "FAIL: $x_failure"; exit 1; }
"$program" >"$dir/out" 2>&1 &
app=$!
i=0
wid=""
while [ -z "$wid" ]; do
    i=$((i + 1)); [ $i -lt 600 ] || { echo "FAIL: no window"; cat "$dir/out"; exit 1; }
    sleep 0.1
    wid=$(xdotool search --onlyvisible --pid $app 2>/dev/null | tail -n 1)
done
xdotool windowactivate --sync "$wid" >/dev/null 2>&1
keys='12.5+7.25-3=4*2.5='
xdotool type --delay 30 "$keys"
expected=$(printf '%s\n' "$keys" | "$program" --batch | sed '$d' | sed '$d')
committed=$(printf '%s\n' "$expected" | grep -c -v '^ $')

# The lines reach the file within a second; a loaded machine is given a minute.
i=0
until [ "$("$program" --tapes | cut -f4)" = "$committed" ]; do
    i=$((i + 1)); [ $i -lt 600 ] || { echo "FAIL: the tape never reached $committed lines: $("$program" --tapes)"; exit 1; }
    sleep 0.1
done
kill -9 $app
wait $app 2>/dev/null
app=""

tapes=$("$program" --tapes)
[ "$(printf '%s\n' "$tapes" | wc -l)" -eq 1 ] || { echo "FAIL: --tapes after the kill: $tapes"; exit 1; }
[ -n "$(printf '%s\n' "$tapes" | cut -f3)" ] || { echo "FAIL: a killed program's tape has no end: $tapes"; exit 1; }
[ "$(printf '%s\n' "$tapes" | cut -f5)" = 10.00 ] || { echo "FAIL: last display: $tapes"; exit 1; }
reopened=$("$program" --batch --reopen </dev/null | sed '$d' | sed '$d')
[ "$reopened" = "$expected" ] || { printf 'FAIL: --reopen after the kill\n%s\n--- expected\n%s\n' "$reopened" "$expected"; exit 1; }
exit 0
