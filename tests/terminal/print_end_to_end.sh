#!/bin/sh
# @print in the terminal mode, end to end: the PDF's text read back must be the tape, then the display;
# what each kind of target becomes, and a failed print that leaves the old file as it was.
set -u
program=$1
status=0
dir=$(mktemp -d)
trap 'umount "$dir/full" 2>/dev/null; rm -rf "$dir"' EXIT
# No display at all, whatever platform the environment asks for; no runtime folder either, which Qt
# would otherwise warn about.
unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR
export SUMWRIGHT_CONFIG_DIR="$dir/config"
export QT_QPA_PLATFORM=xcb

fail() { echo "FAIL $*"; status=1; }

# The PDF's text in the order it was drawn, one line per printed line, without outer blanks.
pdf_lines() { pdftotext -raw "$1" - | tr -d '\f' | sed 's/^ *//; s/ *$//' | grep -v '^$'; }

# Three lines and a half-typed entry, which stays off the paper.
keys='12.5+7.25-3=
42'
printf '%s\n@print %s\n@print %s\n' "$keys" "$dir/short.pdf" "$dir/again.pdf" | "$program" --batch >/dev/null 2>"$dir/err" ||
    fail "short print exit status"
[ -s "$dir/err" ] && fail "messages on a print that worked: $(cat "$dir/err")"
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
# A symlink is followed: the file it names gets the PDF, and the link stays.
ln -s short.pdf "$dir/link.pdf"
printf '5+3=\n@print %s\n' "$dir/link.pdf" | "$program" --batch >/dev/null || fail "print through a link"
[ -L "$dir/link.pdf" ] || fail "the link was replaced"
[ "$(pdf_lines "$dir/short.pdf" | head -n 1)" = 5 ] || fail "the link's file was not printed into"

# A device is written in place, and its error is the print's: /dev/full stays a device.
printf '5+3=\n@print /dev/full\n' | "$program" --batch >/dev/null 2>"$dir/err"
[ $? -eq 1 ] || fail "@print /dev/full did not fail"
grep -q '^cannot write /dev/full: No space left on device$' "$dir/err" || fail "/dev/full message: $(cat "$dir/err")"
[ -c /dev/full ] || fail "/dev/full is no longer a device"

# A FIFO's reader gets the whole PDF, and the node stays a FIFO.
mkfifo "$dir/fifo"
cat "$dir/fifo" >"$dir/from_fifo.pdf" &
printf '5+3=\n@print %s\n' "$dir/fifo" | "$program" --batch >/dev/null || fail "print into a FIFO"
wait
[ -p "$dir/fifo" ] || fail "the FIFO was replaced"
[ "$(pdf_lines "$dir/from_fifo.pdf" | tr '\n' ' ')" = "5 3 + 8 = 8 " ] || fail "the FIFO's reader got no whole PDF"

# A full disk: the print fails with the reason, and the old file keeps every byte.
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP full filesystem: mounting a tmpfs needs root"
elif ! mkdir "$dir/full" || ! mount -t tmpfs -o size=256k tmpfs "$dir/full"; then
    echo "SKIP full filesystem: cannot mount a tmpfs"
else
    cp "$dir/short.pdf" "$dir/full/old.pdf"
    cat /dev/zero >"$dir/full/filler" 2>/dev/null
    printf '5+3=\n@print %s\n' "$dir/full/old.pdf" | "$program" --batch >/dev/null 2>"$dir/err"
    [ $? -eq 1 ] || fail "a print onto a full disk did not fail"
    grep -q "^cannot write $dir/full/old.pdf: No space left on device$" "$dir/err" ||
        fail "full disk message: $(cat "$dir/err")"
    cmp -s "$dir/short.pdf" "$dir/full/old.pdf" || fail "the old file changed on a full disk"
    [ "$(ls -A "$dir/full" | tr '\n' ' ')" = "filler old.pdf " ] || fail "left behind: $(ls -A "$dir/full")"
fi
exit $status
