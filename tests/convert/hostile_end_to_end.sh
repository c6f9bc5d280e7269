#!/bin/sh
# Hostile configuration files through the built program's --list-config: it lists what it can read.
set -u
program=$1
status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    printf 'FAIL %s\n' "$1"
    status=1
}

# name, file: lists it into $work/out, failing when the program does not exit 0.
list() {
    "$program" --list-config --config "$2" >"$work/out" 2>"$work/err" || fail "$1 exits 0"
}

{
    head -c 65536 /dev/zero
    printf '\n[Length]\nInch=0.0254\0 junk\n\0\0\0=5\n'
    head -c 65536 /dev/zero
    printf '\n[Weight\0]\nPound=0.45359237\n'
} >"$work/nul.ini"
list nul_bytes "$work/nul.ini"
[ "$(cat "$work/out")" = "$(printf '[Length]\nInch=0.0254\n[Weight]\nPound=0.45359237')" ] || fail nul_bytes

awk 'BEGIN { for (s = 0; s < 100000; s++) printf "[Section %d]\nUnit=%d\n", s, s }' >"$work/sections.ini"
list hundred_thousand_sections "$work/sections.ini"
[ "$(wc -l <"$work/out")" -eq 200000 ] || fail "hundred_thousand_sections: every section listed"
[ "$(tail -n 2 "$work/out")" = "$(printf '[Section 99999]\nUnit=99999')" ] || fail "hundred_thousand_sections: the last one"

awk 'BEGIN { line = "x"; while (length(line) < 1048576) line = line line
             printf "[Long]\nvalue=%s\nafter=1\n;%s\n", line, line }' >"$work/line.ini"
list megabyte_line "$work/line.ini"
[ "$(sed -n 2p "$work/out" | wc -c)" -eq $((6 + 1048576 + 1)) ] || fail "megabyte_line: the value whole"
[ "$(tail -n 1 "$work/out")" = "after=1" ] || fail "megabyte_line: the line after it"

printf '[[Length\nInch=0.0254\n[Len[gth]]\n"Foot=0.3048\nMile="1609.344\n[Open\n' >"$work/unbalanced.ini"
list unbalanced "$work/unbalanced.ini"
[ "$(cat "$work/out")" = "$(printf '[Len[gth]]\n"Foot=0.3048\nMile="1609.344')" ] || fail unbalanced

# The same megabyte of random bytes each run (C locale: one byte per %c, whatever the awk).
LC_ALL=C awk 'BEGIN { srand(20261222); for (i = 0; i < 1048576; i++) printf "%c", int(rand() * 256) }' >"$work/random.ini"
[ "$(wc -c <"$work/random.ini")" -eq 1048576 ] || fail "random_binary: the file is made"
list random_binary "$work/random.ini"
# A file without end is refused at the size limit, not read until memory runs out.
timeout 20 "$program" --list-config --config /dev/zero >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "endless_file exits 1"
grep -q '/dev/zero cannot be read: it is larger than 64 MiB' "$work/err" || fail "endless_file: the path and the limit"

# The terminal mode reads a pipe.
[ "$(printf '[Pipe]\nUnit=2\n' | "$program" --list-config --config /dev/stdin 2>&1)" = "$(printf '[Pipe]\nUnit=2')" ] ||
    fail "pipe_is_read"
exit $status
