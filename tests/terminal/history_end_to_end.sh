#!/bin/sh
# The history from the command line: --history, --tapes, --reopen, --delete-tape, --forget, notes,
# file modes, and a damaged file left as it was. Every run has its own state and configuration.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SUMWRIGHT_STATE_DIR="$work/state" SUMWRIGHT_CONFIG_DIR="$work/config"
status=0
fail() { printf 'FAIL %s\n' "$*"; status=1; }

# Nothing is kept, or made, unless asked.
printf '5+3=\n' | "$program" --batch >/dev/null
[ -e "$SUMWRIGHT_STATE_DIR" ] && fail "the terminal mode made the state directory without --history"
[ -z "$("$program" --tapes)" ] || fail "--tapes with no history printed something"
[ -e "$SUMWRIGHT_STATE_DIR" ] && fail "--tapes made the state directory"
"$program" --batch --reopen </dev/null 2>"$work/err" && fail "--reopen of an empty history succeeded"
grep -q "no stored tape" "$work/err" || fail "--reopen of an empty history did not say why"

printf '5+3=\n' | "$program" --batch --history >/dev/null || fail "--history"
tapes=$("$program" --tapes)
[ "$(printf '%s\n' "$tapes" | wc -l)" -eq 1 ] || fail "--tapes lists one tape: $tapes"
printf '%s\n' "$tapes" | awk -F'\t' '$1 == 1 && $4 == 3 && $5 == 8 && $3 != "" && NF == 6 { ok = 1 } END { exit !ok }' \
    || fail "--tapes fields: $tapes"
printf '%s\n' "$tapes" | cut -f2 | grep -Eq '^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}$' \
    || fail "start time: $tapes"
expected=$(printf '5+3=\n' | "$program" --batch)
[ "$("$program" --batch --reopen </dev/null)" = "$expected" ] || fail "--reopen prints the tape"
[ "$(stat -c %a "$SUMWRIGHT_STATE_DIR")" = 700 ] || fail "state directory mode"
[ "$(stat -c %a "$SUMWRIGHT_STATE_DIR/history.sqlite3")" = 600 ] || fail "database mode"

# --reopen alone changes nothing; with --history the input continues the tape's own row.
printf '+1=\n' | "$program" --batch --reopen=1 >/dev/null
[ "$("$program" --tapes | cut -f4)" = 3 ] || fail "--reopen without --history wrote"
printf '+1=\n@note 5 plus one\n@name first\n' | "$program" --batch --history --reopen=1 | grep -q "display: 9" \
    || fail "--reopen continues with the input"
[ "$("$program" --tapes | cut -f4,5,6)" = "$(printf '5\t9\tfirst')" ] || fail "the continued row: $("$program" --tapes)"
csv=$("$program" --csv --reopen </dev/null)
printf '%s\n' "$csv" | grep -q '^9,=,plus one' || fail "the note is kept: $csv"

# A note is printed after its line's text; the batch report never shows it.
report=$(printf '12.05+1=\n@note 1 lunch\n@print %s\n' "$work/noted.pdf" | "$program" --batch)
printf '%s\n' "$report" | grep -q lunch && fail "the batch report shows a note"
command -v pdftotext >/dev/null || fail "pdftotext is missing (scripts/install-deps installs poppler-utils)"
pdftotext -raw "$work/noted.pdf" - | grep -q '^ *12.05 *lunch' || fail "the printed note: $(pdftotext -raw "$work/noted.pdf" -)"

# A Clear keeps the cleared tape; a second program's tape is its own.
printf '2*2=C7+\n' | "$program" --batch --history >/dev/null
[ "$("$program" --tapes | wc -l)" -eq 3 ] || fail "a cleared tape is kept: $("$program" --tapes)"
"$program" --delete-tape=2 || fail "--delete-tape"
"$program" --delete-tape=2 2>/dev/null && fail "--delete-tape of a deleted tape succeeded"
[ "$("$program" --tapes | cut -f1 | tr '\n' ' ')" = "1 3 " ] || fail "after --delete-tape: $("$program" --tapes)"
"$program" --forget || fail "--forget"
[ -z "$("$program" --tapes)" ] || fail "--forget left tapes"

# --no-history wins over --history.
printf '1+\n' | "$program" --batch --history --no-history >/dev/null
[ -z "$("$program" --tapes)" ] || fail "--no-history kept a tape"

# A damaged file is said once, never overwritten, and the calculator still works.
head -c 5000 /dev/urandom >"$SUMWRIGHT_STATE_DIR/history.sqlite3"
cp "$SUMWRIGHT_STATE_DIR/history.sqlite3" "$work/before"
out=$(printf '5+3=\n' | "$program" --batch --history 2>"$work/err")
printf '%s\n' "$out" | grep -q "display: 8" || fail "a damaged history stopped the calculator"
[ "$(grep -c 'running without history' "$work/err")" -eq 1 ] || fail "damaged file not said once: $(cat "$work/err")"
cmp -s "$work/before" "$SUMWRIGHT_STATE_DIR/history.sqlite3" || fail "the damaged file was changed"
"$program" --tapes >/dev/null 2>&1 && fail "--tapes of a damaged file succeeded"

# A tab in a stored display or name is escaped so it cannot split a field.
rm -f "$SUMWRIGHT_STATE_DIR"/history.sqlite3*
printf '1+\n' | "$program" --batch --history >/dev/null
sqlite3 "$SUMWRIGHT_STATE_DIR/history.sqlite3" "UPDATE tapes SET name = 'a' || char(9) || 'b\\c'" || fail "sqlite3"
[ "$("$program" --tapes | cut -f6)" = 'a\x09b\\c' ] || fail "escaped name: $("$program" --tapes)"
exit $status
