# Sourced by the tests of Orv_db.exe under Wine: a work folder, failures, and the steps a user
# takes with the window, through xdotool on the prefix's display. No window manager runs there:
# keys go to the window under the pointer.

ApplicationTitle="Orv Items Database"
MainWindowTitle="Orvane Item Database"

work=$(mktemp -d)
window_pid=
second_pid=
cleanup() {
    for pid in $window_pid $second_pid; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# wait_for_window TITLE-PATTERN: prints the first shown window whose title matches, within 30 s.
wait_for_window() {
    local window
    window=$(timeout 30 "$ORV_XDOTOOL" search --sync --onlyvisible --name "$1" 2>/dev/null | head -1)
    [[ -n $window ]] && echo "$window"
}

# press_on_window WINDOW KEY: the pointer onto the window, then the key.
press_on_window() {
    "$ORV_XDOTOOL" mousemove --window "$1" 40 40
    sleep 0.3
    "$ORV_XDOTOOL" key "$2"
}

# wait_for_exit PID: its exit status, once it has ended, within 30 s; 124 if it has not.
wait_for_exit() {
    for _ in $(seq 300); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$1" 2>/dev/null && return 124
    wait "$1"
}

# start_with_items FOLDER ITEM-FILE: Orv_db.exe in FOLDER over a copy of the item file dated in
# the past and no character file, until its main window shows (the window's id in $window, its
# process in $window_pid, the DLLs it loads in window.err).
start_with_items() {
    cp "$2" "$1/Orv_Item.txt"
    touch -d 2001-01-01 "$1/Orv_Item.txt"
    rm -f "$1/Orv_Char.txt"
    WINEDEBUG=-all,+loaddll "$ORV_WINE" "$1/Orv_db.exe" >"$work/window.err" 2>&1 &
    window_pid=$!
    if ! window=$(wait_for_window "^$MainWindowTitle"); then
        echo "FAIL: the main window of $1/Orv_db.exe did not appear"
        exit 1
    fi
}

# close_as_user: Alt+F4 on the main window, which ends Orv_db.exe with status 0.
close_as_user() {
    press_on_window "$window" alt+F4
    local status=0
    wait_for_exit "$window_pid" || status=$?
    window_pid=
    [[ $status -eq 0 ]] || fail "Orv_db.exe ended with status $status after its window was closed"
}

# expect_saved FOLDER WHAT: both data files were written, and the lock is gone.
expect_saved() {
    [[ $(stat -c %Y "$1/Orv_Item.txt") -gt $(date -d 2001-01-02 +%s) ]] ||
        fail "$2 did not write Orv_Item.txt"
    [[ -e $1/Orv_Char.txt ]] || fail "$2 did not write Orv_Char.txt"
    [[ ! -e $1/Orv_db.lock ]] || fail "$2 left the lock file"
}
