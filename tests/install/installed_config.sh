#!/bin/sh
# The installed program, with no configuration of the user's, reads the default configuration
# from its own prefix, wherever that prefix is moved, and never from the build tree.
. "$(dirname "$0")/install_prefix.sh"

mkdir "$work/config" "$work/home"
# An empty configuration directory, and a home that holds nothing either.
as_new_user() { env -u XDG_CONFIG_HOME HOME="$work/home" SUMWRIGHT_CONFIG_DIR="$work/config" "$@"; }
shipped=$source/resources/SUMWRGHT.INI

listing=$(as_new_user "$prefix/bin/sumwright" --list-config 2>"$work/err") \
    || fail "--list-config: status $?, $(cat "$work/err")"
sections=$(grep '^\[' "$shipped")
[ "$(printf '%s\n' "$listing" | grep '^\[')" = "$sections" ] \
    || fail "--list-config lists other sections than the shipped file's:
$listing"
[ "$listing" = "$("$build/sumwright" --list-config --config "$shipped")" ] \
    || fail "--list-config differs from the shipped file as the program reads it"
[ "$(as_new_user "$build/sumwright" --list-config 2>&1)" = "$listing" ] \
    || fail "the program in the build tree does not read the default there"

converted=$(printf '1.00=\n@convert Length|Inch|Centimetre\n' | as_new_user "$prefix/bin/sumwright" --batch 2>&1)
printf '%s\n' "$converted" | grep -qx 'display: 2.54' || fail "the terminal mode did not convert with the default:
$converted"
[ -z "$(find "$work/config" "$work/home" -mindepth 1)" ] || fail "the program wrote into the configuration directory or home"

# Moved elsewhere, the installation still finds its own files.
mv "$prefix" "$work/moved"
[ "$(as_new_user "$work/moved/bin/sumwright" --list-config 2>&1)" = "$listing" ] \
    || fail "the moved installation does not find its default configuration"
# Without its default, the installed program has none: it looks nowhere else.
rm "$work/moved/share/sumwright/SUMWRGHT.INI"
as_new_user "$work/moved/bin/sumwright" --list-config >"$work/out" 2>"$work/err"
code=$?
[ $code -eq 1 ] || fail "without the installed default, --list-config gave status $code: $(cat "$work/out")"
[ -s "$work/err" ] || fail "without the installed default, --list-config says nothing on standard error"
exit $status
