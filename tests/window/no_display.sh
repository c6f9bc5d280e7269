#!/bin/sh
# Without a display the program says so, points to the terminal mode and exits with status 1:
# no display named, a display nobody serves, and an X server that refuses the connection.
set -u
program=$1
status=0
dir=$(mktemp -d)
server=""
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT

# expect NAME PATTERN ENV...: the program, run under ENV, exits 1 with PATTERN and --batch on stderr.
expect() {
    name=$1 pattern=$2
    shift 2
    err=$(env "$@" "$program" 2>&1 >/dev/null)
    code=$?
    [ $code -eq 1 ] || { echo "FAIL $name: status $code: $err"; status=1; }
    echo "$err" | grep -q -- '--batch' || { echo "FAIL $name: message without --batch: $err"; status=1; }
    echo "$err" | grep -q -- "$pattern" || { echo "FAIL $name: message without \"$pattern\": $err"; status=1; }
    if echo "$err" | grep -q 'display ""'; then echo "FAIL $name: names an empty display: $err"; status=1; fi
}

expect "no display" "neither DISPLAY nor WAYLAND_DISPLAY" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
expect "xcb without DISPLAY" "DISPLAY is not set" -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
# A display that nobody serves is no display either; the toolkit would abort on it.
expect "dead display" "no X server answers" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:59999

# A server that only takes clients with its cookie; the program is given none.
command -v Xvfb >/dev/null && command -v xauth >/dev/null || { echo "FAIL: Xvfb and xauth are needed"; exit 1; }
xauth -q -f "$dir/auth" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" 2>/dev/null
Xvfb -displayfd 3 -auth "$dir/auth" -nolisten tcp -screen 0 640x480x24 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
server=$!
i=0
until [ -s "$dir/display" ]; do
    i=$((i + 1)); [ $i -lt 100 ] || { echo "FAIL: Xvfb did not start"; cat "$dir/xvfb.log"; exit 1; }; sleep 0.1
done
display=:$(cat "$dir/display")
# The server does take a client that has the cookie, so a refusal below is the missing cookie's.
xauth -q -f "$dir/auth" add "$display" . "$(xauth -f "$dir/auth" list | awk 'NR == 1 { print $3 }')"
XAUTHORITY="$dir/auth" DISPLAY=$display xdpyinfo >/dev/null 2>&1 || { echo "FAIL: the cookie is not taken"; status=1; }
expect "refused connection" "refused the connection" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" \
    XAUTHORITY="$dir/no-cookies"
expect "refused connection, xcb named" "refused the connection" -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb \
    DISPLAY="$display" XAUTHORITY="$dir/no-cookies"
exit $status
