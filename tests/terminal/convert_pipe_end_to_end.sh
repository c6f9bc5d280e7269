#!/bin/bash
# @convert in the terminal mode with --config a pipe made by process substitution: one reading of
# the pipe serves every @convert line; and a configuration that cannot be read says why.
set -u
program=$1
status=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SUMWRIGHT_CONFIG_DIR="$dir/config"
unset DISPLAY WAYLAND_DISPLAY

fail() { echo "FAIL $*"; status=1; }

printf '1=\n@convert Length|Foot|Inch\n@convert Length|Foot|Inch\n' |
    "$program" --batch --config <(printf '[Length]\nFoot=12\nInch=1\n') >"$dir/out" 2>"$dir/err"
code=$?
[ $code -eq 0 ] || fail "a pipe: exit status $code: $(cat "$dir/err")"
grep -qx 'display: 144' "$dir/out" || fail "a pipe: two conversions did not give 144: $(cat "$dir/out")"
[ ! -s "$dir/err" ] || fail "a pipe: messages: $(cat "$dir/err")"

# The user's file is no fallback for a --config file that is missing.
mkdir "$dir/config"
printf '[Length]\nFoot=12\nInch=1\n' >"$dir/config/SUMWRGHT.INI"
printf '1=\n@convert Length|Foot|Inch\n' | "$program" --batch --config "$dir/missing.ini" >"$dir/out" 2>"$dir/err"
code=$?
[ $code -eq 1 ] || fail "a missing file: exit status $code"
expected="sumwright: the configuration file $dir/missing.ini cannot be read: it does not exist
Conversion Failed"
[ "$(cat "$dir/err")" = "$expected" ] || fail "a missing file: messages: $(cat "$dir/err")"
grep -qx 'display: 1' "$dir/out" || fail "a missing file: the total changed: $(cat "$dir/out")"
exit $status
