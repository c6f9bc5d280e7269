# Sourced by tests that run the real program on a private X server with a window manager.
# start_x_session DIR: Xvfb and openbox, with DISPLAY exported; their logs go to DIR.
# stop_x_session: ends both. Both set $x_failure and return 1 when something is missing or dead.
# wait_for_window and close_window, below, find a window and close it, each within a bound.

start_x_session() {
    for tool in Xvfb openbox xdotool xprop; do
        command -v $tool >/dev/null || { x_failure="$tool is missing (scripts/install-deps installs it)"; return 1; }
    done
    # The server picks a free display and writes its number once it takes clients, so tests
    # running side by side never race for one display.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" >"$1/xvfb.log" 2>&1 &
    x_server=$!
    i=0
    until [ -s "$1/display" ]; do
        i=$((i + 1)); [ $i -lt 100 ] || { x_failure="Xvfb did not start"; return 1; }; sleep 0.1
    done
    DISPLAY=:$(cat "$1/display")
    export DISPLAY
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    # The program keeps its tapes and preferences: never in the real home during a test.
    SUMWRIGHT_STATE_DIR=$1/state
    SUMWRIGHT_CONFIG_DIR=${SUMWRIGHT_CONFIG_DIR:-$1/config}
    export SUMWRIGHT_STATE_DIR SUMWRIGHT_CONFIG_DIR
    # A bus that is not there: without one the toolkit's D-Bus would start a session bus of its
    # own, which outlives the test.
    DBUS_SESSION_BUS_ADDRESS=unix:path=$1/no-session-bus
    export DBUS_SESSION_BUS_ADDRESS
    openbox --sm-disable >"$1/openbox.log" 2>&1 &
    x_window_manager=$!
    # Windows mapped before the window manager is ready may stay unmanaged; wait for its check window.
    i=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        i=$((i + 1)); [ $i -lt 100 ] || { x_failure="the window manager did not start"; return 1; }; sleep 0.1
    done
}

stop_x_session() {
    kill ${x_window_manager:-} ${x_server:-} 2>/dev/null
    wait ${x_window_manager:-} ${x_server:-} 2>/dev/null
    x_window_manager=""
    x_server=""
}

# wait_for_window NAME: the id of the visible window titled exactly NAME, within 15 seconds.
wait_for_window() {
    i=0
    while :; do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        i=$((i + 1)); [ $i -lt 150 ] || return 1
        sleep 0.1
    done
}

# close_window WINDOW PID: closes WINDOW with Alt+F4, the window manager's close action, and waits
# for the process PID, a child of this shell, to end; its exit status is then in $x_status. The
# key goes to the window only while it has the focus, which a loaded machine may give late, so the
# window is activated and the key sent again every two seconds. A process still running after a
# minute is killed and the close fails (status 1, $x_failure): a close that never arrives must end
# the test, never hang it.
close_window() {
    deadline=$(($(date +%s) + 60))
    while kill -0 "$2" 2>/dev/null; do
        if [ "$(date +%s)" -ge $deadline ]; then
            kill -KILL "$2" 2>/dev/null
            wait "$2" 2>/dev/null
            x_failure="the program did not end within a minute of Alt+F4 on its window"
            return 1
        fi
        timeout 2 xdotool windowactivate --sync "$1" >/dev/null 2>&1
        xdotool key --window "$1" alt+F4 2>/dev/null
        tick=0
        while [ $tick -lt 20 ] && kill -0 "$2" 2>/dev/null; do
            tick=$((tick + 1))
            sleep 0.1
        done
    done
    wait "$2"
    x_status=$?
}
