#!/bin/sh
# The installation holds exactly the program, its shipped files and the desktop's files, each
# as built; the icons are PNGs of their sizes.
. "$(dirname "$0")/install_prefix.sh"

id=io.sumwright.Sumwright
sizes="16 32 48 64 128"
# Every file the build ships to share/sumwright is installed there.
shipped=$(cd "$build/share/sumwright" && find . -type f | sed "s|^\./|share/sumwright/|")
expected=$({
    echo bin/sumwright
    echo share/applications/$id.desktop
    echo share/metainfo/$id.metainfo.xml
    echo share/man/man1/sumwright.1
    echo share/icons/hicolor/scalable/apps/$id.svg
    for n in $sizes; do echo share/icons/hicolor/${n}x$n/apps/$id.png; done
    echo "$shipped"
} | LC_ALL=C sort)
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "installed files differ from the expected ones:
$(printf '%s\n' "$expected" >"$work/expected"; printf '%s\n' "$actual" | diff "$work/expected" -)"

[ "$("$prefix/bin/sumwright" --version 2>&1)" = "$title" ] || fail "bin/sumwright does not run as the program"

same() { # installed file, the file it must equal
    cmp -s "$prefix/$1" "$2" || fail "$1 differs from $2"
}
for file in $shipped; do same "$file" "$build/$file"; done
same share/applications/$id.desktop "$source/resources/$id.desktop"
same share/metainfo/$id.metainfo.xml "$source/resources/$id.metainfo.xml"
same share/man/man1/sumwright.1 "$source/resources/sumwright.1"
same share/icons/hicolor/scalable/apps/$id.svg "$source/resources/sumwright.svg"

# A PNG starts with its signature, then the IHDR chunk: width and height as 32-bit big-endian.
png_size() {
    od -An -tu1 -N24 "$1" | tr -s ' \n' '  ' | awk '{
        if ($1 != 137 || $2 != 80 || $3 != 78 || $4 != 71 || $13 != 73 || $14 != 72 || $15 != 68 || $16 != 82) print "not a PNG";
        else print ($17 * 16777216 + $18 * 65536 + $19 * 256 + $20) "x" ($21 * 16777216 + $22 * 65536 + $23 * 256 + $24) }'
}
for n in $sizes; do
    png=share/icons/hicolor/${n}x$n/apps/$id.png
    [ -f "$prefix/$png" ] || continue
    size=$(png_size "$prefix/$png")
    [ "$size" = "${n}x$n" ] || fail "$png is $size"
done
exit $status
