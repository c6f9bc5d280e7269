#!/bin/sh
# The terminal mode of the built program, end to end: batch_end_to_end.sh PROGRAM TITLE.
set -u
program=$1
title=$2
status=0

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
check below_zero '.5-.3-.2=\n' "$(printf '.5-.3-.2=\n' | "$program" --batch | head -n 5)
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

[ "$("$program" --version)" = "$title" ] || { echo "FAIL version"; status=1; }
"$program" --help | grep -q -- --batch || { echo "FAIL help"; status=1; }
"$program" --frobnicate 2>/dev/null && { echo "FAIL unknown option accepted"; status=1; }
exit $status
