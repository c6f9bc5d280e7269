# Sourced by the install and package tests: check_desktop_files PREFIX checks the desktop entry and
# AppStream description installed under PREFIX with their validators, and that they name what
# the installation holds (the program, the icon, the entry itself). Reports through fail.
check_desktop_files() {
    id=io.sumwright.Sumwright
    desktop=$1/share/applications/$id.desktop
    metainfo=$1/share/metainfo/$id.metainfo.xml
    for tool in desktop-file-validate appstreamcli; do
        command -v $tool >/dev/null || { fail "$tool is missing (scripts/install-deps installs it)"; return; }
    done

    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
    # Hints are advice; warnings and errors are faults.
    [ -z "$(printf '%s\n' "$out" | grep -E 'warning|error')" ] || fail "desktop-file-validate: $out"
    out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"

    key() { sed -n "s/^$1=//p" "$desktop"; }
    [ "$(key Exec)" = sumwright ] || fail "the entry runs \"$(key Exec)\", not sumwright"
    [ -x "$1/bin/$(key Exec)" ] || fail "the entry's program is not installed"
    [ "$(key Icon)" = $id ] || fail "the entry's icon is \"$(key Icon)\""
    [ -f "$1/share/icons/hicolor/scalable/apps/$(key Icon).svg" ] || fail "the entry's icon is not installed"
    [ "$(key GenericName)" = "Tape Calculator" ] || fail "the generic name is \"$(key GenericName)\""
    for category in Utility Calculator; do
        key Categories | tr ';' '\n' | grep -qx $category || fail "the entry is not in the category $category"
    done
    grep -q "<id>$id</id>" "$metainfo" || fail "the description's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
        || fail "the description does not launch the installed entry"
    grep -q '<binary>sumwright</binary>' "$metainfo" || fail "the description does not provide bin/sumwright"
}
