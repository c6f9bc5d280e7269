# Sourced by the package tests, whose arguments are CMAKE BUILD SOURCE PACKAGE_DIR VERSION: finds
# the package that the package_built test made in PACKAGE_DIR. Sets $deb, $version, $cmake,
# $build, $source and $work (a temporary directory, removed on exit by cleanup).
set -u
cmake=$1
build=$2
source=$3
version=$5
deb=$4/sumwright_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no package $deb; its directory holds: $(ls "$4")"; exit 1; }
work=$(mktemp -d)
cleanup() { rm -rf "$work"; }
trap cleanup EXIT
status=0
fail() { echo "FAIL $*"; status=1; }
