#!/bin/sh
# A million keys through the built program's terminal mode: an overflow storm, a Clear storm, then
# blocks of long entries, division by zero, percent, corrections and refused bytes. It exits 0 and
# prints every line the blocks commit.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SUMWRIGHT_CONFIG_DIR="$work" SUMWRIGHT_STATE_DIR="$work"

# Each block commits 8 lines: a 30-digit entry cut to 19 digits, 7/0= refused and mended to 7/2=,
# 5%50 with Enter, a corrected decimal.
LC_ALL=C awk -v keys=1000000 'BEGIN {
    for (i = 0; i < 2000; i++) {
        for (j = 0; j < 4; j++) printf "999999999999999999999999*"
        printf "\n"
    }
    print "c"
    for (i = 0; i < 10000; i++) printf "5+C*c\0333=C\n"
    block = "123456789012345678901234567890+7/0=\b2=5%50\r1.23456\b9-x "
    blocks = int((keys - 2000 * 100 - 1 - 10000 * 10) / length(block))
    for (i = 0; i < blocks; i++) print block
    print blocks >"/dev/stderr"
}' >"$work/keys" 2>"$work/blocks"

"$program" --batch <"$work/keys" >"$work/out"
code=$?
if [ $code -ne 0 ]; then
    echo "FAIL exit status $code"
    exit 1
fi
expected=$(($(cat "$work/blocks") * 8 + 1)) # and the in-progress line
lines=$(($(wc -l <"$work/out") - 2))        # less the display and beeps lines
if [ "$lines" -ne "$expected" ]; then
    echo "FAIL the tape printed $lines lines, not $expected"
    exit 1
fi
grep -qx 'display: 1.2349' "$work/out" || { echo "FAIL display"; exit 1; }
exit 0
