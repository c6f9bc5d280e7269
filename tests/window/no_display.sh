#!/bin/sh
# Without a display the program says so, points to the terminal mode and exits with status 1.
set -u
program=$1
status=0
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 >/dev/null)
code=$?
[ $code -eq 1 ] || { echo "FAIL no display: status $code"; status=1; }
echo "$err" | grep -q -- '--batch' || { echo "FAIL no display: message without --batch: $err"; status=1; }
# A display that nobody serves is no display either; the toolkit would abort on it.
err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:59999 "$program" 2>&1 >/dev/null)
code=$?
[ $code -eq 1 ] || { echo "FAIL dead display: status $code"; status=1; }
echo "$err" | grep -q -- '--batch' || { echo "FAIL dead display: message without --batch: $err"; status=1; }
exit $status
