#!/bin/sh
# The installed desktop entry and AppStream description pass their validators and name what the
# installation holds: the program, the icon and the entry itself.
. "$(dirname "$0")/install_prefix.sh"
. "$(dirname "$0")/desktop_files_check.sh"

check_desktop_files "$prefix"
exit $status
