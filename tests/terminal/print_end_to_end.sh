#!/bin/sh
# @print in the terminal mode, end to end: the PDF's text read back must be the tape, then the display.
set -u
program=$1
status=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# No display at all, whatever platform the environment asks for.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

fail() { echo "FAIL $*"; status=1; }

# The PDF's text in the order it was drawn, one line per printed line, without outer blanks.
pdf_lines() { pdftotext -raw "$1" - | tr -d '\f' | sed 's/^ *//; s/ *$//' | grep -v '^$'; }

# Three lines and a half-typed entry, which stays off the paper.
keys='12.5+7.25-3=
42'
printf '%s\n@print %s\n' "$keys" "$dir/short.pdf" | "$program" --batch >/dev/null || fail "short print exit status"
[ "$(pdf_lines "$dir/short.pdf")" = "$(printf '12.5\n7.25 +\n3 -\n16.75 =\n16.75')" ] ||
    fail "short tape text: $(pdf_lines "$dir/short.pdf" | tr '\n' ' ')"

# 250 lines: 1+2+...+249= is 249 entries and the total.
long=$(seq 1 249 | tr '\n' '+' | sed 's/+$/=/')
printf '%s\n@print %s\n' "$long" "$dir/long.pdf" | "$program" --batch >/dev/null || fail "long print exit status"
want=$( (seq 1 249 | sed '1!s/$/ +/'; echo '31125 ='; echo 31125) )
[ "$(pdf_lines "$dir/long.pdf")" = "$want" ] || fail "long tape: lines missing or out of order"
pages=$(pdfinfo "$dir/long.pdf" | sed -n 's/^Pages: *//p')
[ "${pages:-0}" -ge 2 ] || fail "long tape on ${pages:-0} page(s)"

# After Clear only the empty display is printed: a valid PDF with no text.
printf '5+c\n@print %s\n' "$dir/clear.pdf" | "$program" --batch >/dev/null || fail "clear print exit status"
[ -z "$(pdf_lines "$dir/clear.pdf")" ] || fail "text printed after Clear"

# A file that cannot be written: the message, exit status 1, and the session still reports.
out=$(printf '5+\n@print %s\n3=\n' "$dir/missing/x.pdf" | "$program" --batch 2>"$dir/err")
[ $? -eq 1 ] || fail "unwritable file did not fail"
grep -q "^cannot write $dir/missing/x.pdf" "$dir/err" || fail "no message for an unwritable file: $(cat "$dir/err")"
printf '%s\n' "$out" | grep -q '^display: 8$' || fail "session stopped after a failed print"
exit $status
