#!/bin/sh
# The installed manual page renders without a warning and documents every option the program
# lists in --help and every environment variable it reads.
. "$(dirname "$0")/install_prefix.sh"

page=$prefix/share/man/man1/sumwright.1
command -v man >/dev/null || { echo "FAIL: man is missing (scripts/install-deps installs man-db)"; exit 1; }
warnings=$(man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man cannot render the page: $warnings"
[ -z "$warnings" ] || fail "man warns: $warnings"

# Wide lines and no hyphenation, so that no name is split across lines.
text=$(MANWIDTH=200 MANROFFOPT=-rHY=0 man -E ascii -l "$page" 2>/dev/null)
options=$("$prefix/bin/sumwright" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "--help lists no options"
for name in $options SUMWRIGHT_CONFIG_DIR XDG_CONFIG_HOME SUMWRIGHT_EDITOR SUMWRGHT.INI; do
    printf '%s\n' "$text" | grep -q -F -- "$name" || fail "the manual does not mention $name"
done
exit $status
