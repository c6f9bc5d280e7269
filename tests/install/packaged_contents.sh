#!/bin/sh
# The package is named and described as the program, depends on every library the program
# needs, and holds what the plain install holds, under /usr, with the copyright, the changelog
# of this version and the manual page compressed, as Debian has them.
. "$(dirname "$0")/package_work.sh"

field() { dpkg-deb --field "$deb" "$1"; }
while IFS='|' read -r name expected; do
    [ "$(field "$name")" = "$expected" ] || fail "$name is \"$(field "$name")\", not \"$expected\""
done <<EOF_FIELDS
Package|sumwright
Version|$version
Architecture|$(dpkg --print-architecture)
Section|math
Maintainer|Sumwright Developers <developers@sumwright.io>
EOF_FIELDS

metainfo=$source/resources/io.sumwright.Sumwright.metainfo.xml
summary=$(sed -n 's|.*<summary>\(.*\)</summary>.*|\1|p' "$metainfo")
[ "$(field Description | head -n 1)" = "$summary" ] || fail "the synopsis is not the summary \"$summary\""
# The long description holds the metainfo description's words, in order: its paragraphs, and
# its list items as "*" lines.
words() { tr -s ' \n' '\n\n' | grep -v '^$'; }
sed -n '/<description>/,/<\/description>/p' "$metainfo" | sed 's/<[^>]*>/ /g' | words >"$work/described"
field Description | tail -n +2 | sed 's/^ *\* / /; s/^ \.$//' | words | diff "$work/described" - >"$work/diff" \
    || fail "the long description is not the metainfo's: $(cat "$work/diff")"

dpkg-deb -x "$deb" "$work/root"
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for library in $(objdump -p "$work/root/usr/bin/sumwright" | awk '$1 == "NEEDED" { print $2 }'); do
    # dpkg -S prints "PACKAGE:ARCH[, PACKAGE:ARCH...]: PATH" for each file of that name.
    owners=$(dpkg -S "*/$library" 2>/dev/null | sed 's/: .*//' | tr ',' '\n' | sed 's/^ *//; s/:.*//' | sort -u)
    [ -n "$owners" ] || { fail "the program needs $library, which no installed package holds"; continue; }
    printf '%s\n' "$owners" | grep -qxF "$depends" \
        || fail "the program needs $library (from $owners), which Depends does not name: $(field Depends)"
done

# Every file of the plain install, the manual page compressed, and the package's own two.
"$cmake" --install "$build" --prefix "$work/plain" >"$work/install.log" 2>&1 || {
    echo "FAIL: cmake --install"
    cat "$work/install.log"
    exit 1
}
expected=$({
    (cd "$work/plain" && find . -type f -o -type l) | sed 's|^\./|usr/|; s|^usr/share/man/man1/.*\.1$|&.gz|'
    echo usr/share/doc/sumwright/copyright
    echo usr/share/doc/sumwright/changelog.gz
} | LC_ALL=C sort)
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "the package's files differ from the expected ones:
$(printf '%s\n' "$expected" >"$work/expected"; printf '%s\n' "$actual" | diff "$work/expected" -)"

doc=$work/root/usr/share/doc/sumwright
cmp -s "$doc/copyright" "$source/resources/copyright" || fail "the copyright differs from resources/copyright"
zcat "$doc/changelog.gz" | cmp -s - "$source/resources/changelog" || fail "changelog.gz is not resources/changelog"
top=$(zcat "$doc/changelog.gz" | sed -n '1s/^sumwright (\([^)]*\)).*/\1/p')
[ "$top" = "$version" ] || fail "the changelog's newest entry is for \"$top\"; add one for $version to resources/changelog"
zcat "$work/root/usr/share/man/man1/sumwright.1.gz" | cmp -s - "$source/resources/sumwright.1" \
    || fail "the packaged manual page is not resources/sumwright.1"
exit $status
