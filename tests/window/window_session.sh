#!/bin/sh
# The real program on a private X server with a window manager: it opens its window, takes typed
# keys, and ends with status 0 when the window is closed from its title bar's close action.
# Arguments: PROGRAM TITLE.
set -u
program=$1
expected_title=$2
. "$(dirname "$0")/../common/x_session.sh"
dir=$(mktemp -d)
cleanup() { kill ${app:-} 2>/dev/null; stop_x_session; rm -rf "$dir"; }
trap cleanup EXIT
start_x_session "$dir" || { echo "FAIL: $x_failure"; exit 1; }
"$program" >"$dir/out" 2>&1 &
app=$!
i=0
wid=""
while [ -z "$wid" ]; do
    i=$((i + 1)); [ $i -lt 600 ] || { echo "FAIL: no window titled $expected_title"; cat "$dir/out"; exit 1; }
    sleep 0.1
    wid=$(xdotool search --onlyvisible --pid $app 2>/dev/null | tail -n 1)
done
title=$(xdotool getwindowname "$wid")
[ "$title" = "$expected_title" ] || { echo "FAIL: the window is titled \"$title\""; exit 1; }
# Centred by its frame, title bar included, on the 1024x768 screen (the window manager keeps no
# panel, so the whole screen is free): the frame's centre lies within a pixel of the screen's.
frame_offset() {
    extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    # xwininfo, not xdotool, whose position of a framed window counts the frame twice.
    info=$(xwininfo -id "$wid")
    X=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    Y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    WIDTH=$(echo "$info" | sed -n 's/.*Width: *//p')
    HEIGHT=$(echo "$info" | sed -n 's/.*Height: *//p')
    [ -n "$extents" ] && [ -n "$X" ] || return 1
    left=${extents%%,*}; rest=${extents#*,}; right=${rest%%,*}; rest=${rest#*,}; top=${rest%%,*}; bottom=${rest#*,}
    dx=$((X - left + (left + WIDTH + right) / 2 - 512))
    dy=$((Y - top + (top + HEIGHT + bottom) / 2 - 384))
}
i=0
until frame_offset && [ ${dx#-} -le 1 ] && [ ${dy#-} -le 1 ]; do
    i=$((i + 1))
    [ $i -lt 50 ] || { echo "FAIL: the frame's centre is ${dx:-?},${dy:-?} from the screen's (extents $extents)"; exit 1; }
    sleep 0.1
done
xdotool windowactivate --sync "$wid" >/dev/null 2>&1
xdotool type --delay 30 '5+3='
# Alt+F4 is the window manager's close action: it asks the window to close, as its close button does.
# On a loaded machine the first close may arrive before the window manager has focused the
# window, so it is asked again every two seconds, for up to a minute.
i=0
while kill -0 $app 2>/dev/null; do
    [ $((i % 20)) -eq 0 ] && { xdotool windowactivate "$wid" >/dev/null 2>&1; xdotool key alt+F4; }
    i=$((i + 1)); [ $i -lt 600 ] || { echo "FAIL: the program did not end after its window closed"; cat "$dir/out"; exit 1; }
    sleep 0.1
done
wait $app
code=$?
app=""
[ $code -eq 0 ] || { echo "FAIL: exit status $code"; cat "$dir/out"; exit 1; }
exit 0
