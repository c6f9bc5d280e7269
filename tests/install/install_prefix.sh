# Sourced by the install tests, whose arguments are CMAKE BUILD_DIR SOURCE_DIR TITLE: installs the
# build into a fresh temporary prefix. Sets $work (a temporary directory, removed on exit by
# cleanup), $prefix (inside it, resolved as the running program sees its own path), $build, $source
# and $title (the program's name and version, as --version prints it and its window shows it).
set -u
cmake=$1
build=$2
source=$3
title=$4
work=$(mktemp -d)
cleanup() { rm -rf "$work"; }
trap cleanup EXIT
prefix=$(cd "$work" && pwd -P)/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    echo "FAIL: cmake --install"
    cat "$work/install.log"
    exit 1
}
status=0
fail() { echo "FAIL $*"; status=1; }
