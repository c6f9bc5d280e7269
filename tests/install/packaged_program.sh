#!/bin/sh
# The program unpacked from the package, with no configuration of the user's, runs from there:
# it tells its version, reads the default configuration the package holds, and calculates and
# converts in the terminal mode as the built program does; the packaged desktop entry,
# description and manual page pass their checks.
. "$(dirname "$0")/package_work.sh"
. "$(dirname "$0")/desktop_files_check.sh"

dpkg-deb -x "$deb" "$work/root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
usr=$work/root/usr
mkdir "$work/config" "$work/home"
as_new_user() { env -u XDG_CONFIG_HOME HOME="$work/home" SUMWRIGHT_CONFIG_DIR="$work/config" "$@"; }
program=$usr/bin/sumwright

out=$(as_new_user "$program" --version 2>&1)
[ "$out" = "Sumwright $version" ] || fail "--version says \"$out\""

listing=$(as_new_user "$program" --list-config 2>"$work/err") || fail "--list-config: status $?, $(cat "$work/err")"
[ "$listing" = "$("$program" --list-config --config "$source/resources/SUMWRGHT.INI")" ] \
    || fail "--list-config does not list the shipped configuration:
$listing"

out=$(printf '5+3=\n' | as_new_user "$program" --batch 2>&1) || fail "--batch: status $?, $out"
[ "$out" = "$(printf '5+3=\n' | as_new_user "$build/sumwright" --batch 2>&1)" ] \
    || fail "--batch differs from the built program's:
$out"
printf '%s\n' "$out" | grep -qx 'display: 8' || fail "--batch did not add 5 and 3:
$out"
out=$(printf '1.00=\n@convert Length|Inch|Centimetre\n' | as_new_user "$program" --batch 2>&1)
printf '%s\n' "$out" | grep -qx 'display: 2.54' || fail "--batch did not convert with the packaged default:
$out"
[ -z "$(find "$work/config" "$work/home" -mindepth 1)" ] || fail "the program wrote into the configuration directory or home"

check_desktop_files "$usr"
warnings=$(man --warnings -E UTF-8 -l "$usr/share/man/man1/sumwright.1.gz" 2>&1 >/dev/null) \
    || fail "man cannot render the packaged page: $warnings"
[ -z "$warnings" ] || fail "man warns on the packaged page: $warnings"
exit $status
