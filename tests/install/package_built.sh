#!/bin/sh
# Makes the Debian package of this build as `make package` does, into the package tests' own
# directory: CPack installs the build into a staging tree and packs it; nothing is compiled.
set -u
cpack=$1
build=$2
package_dir=$3
rm -rf "$package_dir"
mkdir -p "$package_dir"
"$cpack" --config "$build/CPackConfig.cmake" -B "$package_dir" >"$package_dir/cpack.log" 2>&1 || {
    echo "FAIL: cpack"
    cat "$package_dir/cpack.log"
    exit 1
}
