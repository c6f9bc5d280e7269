#!/bin/sh
# The terminal mode of the built program, end to end: batch_end_to_end.sh PROGRAM TITLE.
set -u
program=$1
title=$2
status=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SUMWRIGHT_CONFIG_DIR="$dir" SUMWRIGHT_STATE_DIR="$dir"

check() { # name, input, expected output
    actual=$(printf "$2" | "$program" --batch)
    if [ "$actual" != "$3" ]; then
        printf 'FAIL %s\n--- expected\n%s\n--- actual\n%s\n' "$1" "$3" "$actual"
        status=1
    fi
}

check sum '5+3=\n' "               5  
               3 +
               8 =
 
display: 8
beeps: 0"
check below_zero '.5-.3-.2=\n' "              .5  
              .3 -
              .2 -
             0.0 =
 
display: 0.0
beeps: 0"
check percent '5%%50=\n' "               5  
              50 %
               3 =
 
display: 3
beeps: 0"
check half_tenth '.1/2=\n' "              .1  
               2 /
             0.0 =
 
display: 0.0
beeps: 0"
check tenth_times '.1*4.5=\n' "              .1  
             4.5 *
             0.4 =
 
display: 0.4
beeps: 0"
check clear_starts_afresh '5*c3+4=\n' "               3  
               4 +
               7 =
 
display: 7
beeps: 0"
check clear_forgets_the_waiting_minus '5-c3=\n' "               3  
               3 =
 
display: 3
beeps: 0"
check operator_after_clear_beeps '5c+\n' "display: 
beeps: 1"
check division_by_zero_is_refused '7/0=\n' "               7  
               0  
display: 7
beeps: 1"
check division_by_zero_mended '7/0=\b2=\n' "               7  
               2 /
               4 =
 
display: 4
beeps: 1"
check twentieth_digit_beeps '10000000000000000001=\n' "1000000000000000000  
1000000000000000000 =
 
display: 1000000000000000000
beeps: 1"

[ "$("$program" --version)" = "$title" ] || { echo "FAIL version"; status=1; }
"$program" --help | grep -q -- --batch || { echo "FAIL help"; status=1; }
"$program" --frobnicate 2>/dev/null && { echo "FAIL unknown option accepted"; status=1; }
exit $status
