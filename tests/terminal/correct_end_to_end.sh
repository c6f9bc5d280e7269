#!/bin/sh
# @correct, @undo and @redo end to end: the report as the keypad shows it, refusals on standard
# error with status 1, the audit mark in the PDF and the CSV, and corrections kept by --history.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SUMWRIGHT_STATE_DIR="$work/state" SUMWRIGHT_CONFIG_DIR="$work/config"
# No display at all: @print needs none.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
status=0
fail() { printf 'FAIL %s\n' "$*"; status=1; }

out=$(printf '12.50+4.25+7.10=\n@correct 1 12.05\n' | "$program" --batch 2>"$work/err") || fail "a correction failed"
want=$(printf '           12.05  \n            4.25 +\n            7.10 +\n           23.40 =\n \ndisplay: 23.40\nbeeps: 0')
[ "$out" = "$want" ] || fail "report after a correction: $out"
[ -s "$work/err" ] && fail "a correction printed: $(cat "$work/err")"

# Refused: why on standard error, status 1, the tape as it was and no beep of its own.
plain=$(printf '5=+3=\n2\n' | "$program" --batch)
out=$(printf '5=+3=\n@correct 1 0\n@correct 3 1.23456\n@correct 2 1\n2\n' | "$program" --batch 2>"$work/err")
[ $? -eq 1 ] || fail "a refused correction did not fail"
[ "$out" = "$plain" ] || fail "a refused correction changed the report: $out"
grep -qx '@correct: line 3 would be refused: its "+" would have no total to act on' "$work/err" \
    || fail "refusal names no line: $(cat "$work/err")"
grep -qx '@correct: a number has at most 4 decimals' "$work/err" || fail "five decimals: $(cat "$work/err")"
grep -qx '@correct: line 2 is a total, which follows from the entries' "$work/err" || fail "a total: $(cat "$work/err")"

# Undo and redo; with nothing left to undo, @undo fails.
out=$(printf '5+3=\n@correct 2 4 *\n@undo\n@redo\n@undo\n@undo\n' | "$program" --batch 2>"$work/err")
[ $? -eq 1 ] || fail "@undo with nothing to undo did not fail"
printf '%s\n' "$out" | grep -qx 'display: 8' || fail "undo did not bring 8 back: $out"
grep -qx '@undo: there is nothing to undo' "$work/err" || fail "no word of an empty undo: $(cat "$work/err")"

# The audit mark after the line and before its note, in the printed tape and the CSV.
printf '12.50+4.25=\n@note 1 lunch\n@correct 1 12.05\n@print %s\n' "$work/tape.pdf" \
    | "$program" --batch >/dev/null || fail "print after a correction"
pdftotext -raw "$work/tape.pdf" - | grep -q '12\.05 *was 12\.50 *lunch' \
    || fail "the PDF has no audit mark: $(pdftotext -raw "$work/tape.pdf" - | tr '\n' '|')"
csv=$(printf '12.50+4.25=\n@correct 2 4 -\n' | "$program" --csv | tr -d '\r')
[ "$csv" = "$(printf 'text,operator,note,was\n12.50,,,\n4,-,,was 4.25 +\n8.50,=,,')" ] || fail "CSV: $csv"

# Kept in the history: a reopened tape shows the correction and goes on from it.
printf '12.50+4.25=\n@correct 1 10\n' | "$program" --batch --history >/dev/null || fail "--history"
"$program" --tapes | cut -f5 | grep -qx '14.25' || fail "--tapes shows the display before the correction: $("$program" --tapes)"
out=$(printf '+1=\n' | "$program" --csv --reopen | tr -d '\r')
[ "$out" = "$(printf 'text,operator,note,was\n10,,,was 12.50\n4.25,+,,\n14.25,=,,\n1,+,,\n15.25,=,,')" ] \
    || fail "reopened tape: $out"
exit $status
