#!/bin/sh
# Debian's package checker finds neither an error nor a warning in the package.
. "$(dirname "$0")/package_work.sh"

command -v lintian >/dev/null || { echo "FAIL: lintian is missing (scripts/install-deps installs it)"; exit 1; }
# lintian says, on standard error, that it prefers not to run as root; that is no finding.
lintian --fail-on error,warning "$deb" >"$work/out" 2>"$work/err" || fail "lintian:
$(cat "$work/out" "$work/err")"
exit $status
