#!/bin/sh
# The terminal mode's standard streams: output that cannot be written and input that cannot be read
# fail with status 1 and a message, in every mode; messages quote input without its control bytes.
set -u
program=$1
status=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SUMWRIGHT_CONFIG_DIR="$dir/config"
unset DISPLAY WAYLAND_DISPLAY

fail() { echo "FAIL $*"; status=1; }

# name, the message's start, then the command to run with its status and stderr checked
expect_failure() {
    name=$1 message=$2
    shift 2
    "$@" 2>"$dir/err"
    code=$?
    [ $code -eq 1 ] || fail "$name: exit status $code"
    grep -q "^sumwright: $message" "$dir/err" || fail "$name: message: $(cat "$dir/err")"
}

for mode in --batch --csv --list-config --help --version; do
    expect_failure "$mode onto /dev/full" "cannot write standard output: No space left on device" \
        sh -c 'printf "5+3=\n" | "$0" "$1" >/dev/full' "$program" "$mode"
    expect_failure "$mode with stdout closed" "cannot write standard output: Bad file descriptor" \
        sh -c 'printf "5+3=\n" | "$0" "$1" >&-' "$program" "$mode"
done

# The reader is gone before the report is written; with SIGPIPE ignored the write says EPIPE.
sh -c 'trap "" PIPE; { sleep 0.5; printf "5+3=\n"; } | { "$0" --batch 2>"$1/err"; echo $? >"$1/code"; } | true' \
    "$program" "$dir"
[ "$(cat "$dir/code")" = 1 ] || fail "a reader gone: exit status $(cat "$dir/code")"
grep -q '^sumwright: cannot write standard output: Broken pipe$' "$dir/err" || fail "a reader gone: $(cat "$dir/err")"

# A closed stdout never lends its number to a file: the PDF stays whole.
printf '5+3=\n@print %s\n' "$dir/closed.pdf" | "$program" --batch >&- 2>/dev/null
[ "$(pdftotext -raw "$dir/closed.pdf" - | tr -d '\f' | tr '\n' ' ')" = "5 3 + 8 = 8 " ] ||
    fail "the PDF printed with stdout closed is not whole"

expect_failure "stdin a directory" "cannot read standard input: Is a directory" \
    sh -c '"$0" --batch <"$1" >"$1/out"' "$program" "$dir"
grep -q '^display: $' "$dir/out" || fail "no report after the failed read"
expect_failure "stdin closed" "cannot read standard input: Bad file descriptor" \
    sh -c '"$0" --batch <&- >/dev/null' "$program"

# An unknown command with terminal control bytes is quoted with them written out.
printf '@\033]0;x\007\033[2J\\\n' | "$program" --batch >/dev/null 2>"$dir/err"
[ "$(cat "$dir/err")" = 'unknown command: @\x1B]0;x\x07\x1B[2J\\' ] || fail "unknown command quoted as: $(cat -v "$dir/err")"
exit $status
