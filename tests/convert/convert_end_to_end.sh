#!/bin/sh
# Conversions through the built program: --list-config and the terminal mode's @convert.
set -u
program=$1
status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty" "$work/user"
printf '[Temperature]\nCelsius=1\nFahrenheit=0.5555556\nKelvin=1\n' >"$work/t.ini"
cp "$work/t.ini" "$work/user/SUMWRGHT.INI"

fail() {
    printf 'FAIL %s\n' "$1"
    status=1
}

# name, expected, actual
same() {
    [ "$2" = "$3" ] || { fail "$1"; printf -- '--- expected\n%s\n--- actual\n%s\n' "$2" "$3"; }
}

same fahrenheit_to_celsius "             212  
             212 =
Fahrenheit -> Celsius
             100 c
 
display: 100
beeps: 0" "$(printf '212=\n@convert Temperature|Fahrenheit|Celsius\n' | "$program" --batch --config "$work/t.ini")"

actual=$(printf '212=\n@convert Temperature|Fahrenheit|Rankine\n' | "$program" --batch --config "$work/t.ini" 2>"$work/err")
[ $? -eq 1 ] || fail "failed conversion exits 1"
same failed_conversion_message "Conversion Failed" "$(cat "$work/err")"
same failed_conversion_changes_nothing "display: 212" "$(printf '%s\n' "$actual" | grep '^display')"

# --csv: one row per committed line; a header holding a comma and a quote is quoted whole.
printf '[Length]\nFoot, US "survey"=0.3048006096\nMetre=1\n' >"$work/comma.ini"
same csv_with_a_quoted_header "$(printf 'text,operator,note,was\r\n10,,,\r\n10,=,,\r\n"Foot, US ""survey"" -> Metre",,,\r\n3,c,,\r\n')" \
    "$(printf '10=\n@convert Length|Foot, US "survey"|Metre\n12' | "$program" --csv --config "$work/comma.ini")"

export SUMWRIGHT_CONFIG_DIR="$work/empty"
listing=$("$program" --list-config)
[ $? -eq 0 ] || fail "default listing exits 0"
same default_sections "[Length]
[Area]
[Volume]
[Weight]
[Temperature]
[Speed]
[Money (EUR)]" "$(printf '%s\n' "$listing" | grep '^\[')"
printf '%s\n' "$listing" | grep -qx 'Fahrenheit=0.5555555555555555556' || fail "default temperature factors"
printf '%s\n' "$listing" | grep -qx 'Inch=0.0254' || fail "default length factors"

same default_config_converts "display: 3" \
    "$(printf '1=\n@convert Length|Inch|Centimetre\n' | "$program" --batch | grep '^display')"

same listing_of_config "[Temperature]
Celsius=1
Fahrenheit=0.5555556
Kelvin=1" "$("$program" --list-config --config "$work/t.ini")"

SUMWRIGHT_CONFIG_DIR="$work/user" "$program" --list-config | grep -qx '\[Length\]' && fail "user file wins over default"

"$program" --list-config --config "$work/missing.ini" >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "unreadable file exits 1"
[ -s "$work/out" ] && fail "unreadable file lists nothing"
grep -q 'missing.ini' "$work/err" || fail "unreadable file is named"
exit $status
