# Shared by the end-to-end lookup tests: a private session bus, a server process serving
# the fixture items from its own folder, and checks that name what went wrong.

BUS_NAME=io.github.orvdb.Orv_db
OBJECT_PATH=/io/github/orvdb/Orv_db/Info
INTERFACE=io.github.orvdb.Orv_db.Info

LONG_SWORD='a long sword (weapon) : magic glow Lv=10 DAM=2-8 HR+1 DR-2 wgt=12 $=500 '
FLAME='a long sword of flame (weapon) :  Lv=20 DAM=3-9 '
EPEE='an épée (weapon) :  Lv=3 '
APOLOGY='Sorry, we have no information on that item'

work=$(mktemp -d)
# Whatever the programs save goes into the work folder, not into the user's home.
export XDG_CONFIG_HOME=$work/config
server_pid=
bus_pid=
background_pids=()

# Ends a process and waits for it, at most 10 s; it writes its data files on the way out, so
# its folder goes only after it has ended.
end_process() { # pid
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null || true
}

cleanup() {
    for pid in "${background_pids[@]}" $server_pid $bus_pid; do
        end_process "$pid"
    done
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expect_equal() { # what actual expected
    [ "$2" == "$3" ] || fail "$1: got [$2], expected [$3]"
}

start_private_bus() {
    local bus
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile)
    export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
    bus_pid=$(sed -n 2p <<<"$bus")
}

# Copies the server into a folder of its own with the fixture item file beside it, as the
# window program keeps its data, starts it and waits until its name is on the bus.
start_server() { # server-executable
    mkdir -p "$work/server"
    cp "$1" "$work/server/"
    {
        printf '* | a long sword  | 10 |  |  | 2 | 8 | 1 | -2 |  |  |  |  |  |  |  |  |  |  | 12 | 500 | magic glow | \r\n'
        printf '* | a long sword of flame  | 20 |  |  | 3 | 9 |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  | \r\n'
        printf '* | an \xe9p\xe9e  | 3 |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  | \r\n'
    } >"$work/server/Orv_Item.txt"
    QT_QPA_PLATFORM=offscreen "$work/server/$(basename "$1")" >"$work/server.log" 2>&1 &
    server_pid=$!
    gdbus wait --session --timeout 20 "$BUS_NAME" || fail "the server did not register $BUS_NAME"
}

stop_server() {
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
    server_pid=
}

call() { # method arguments...
    local method=$1
    shift
    gdbus call --session --dest "$BUS_NAME" --object-path "$OBJECT_PATH" \
        --method "$INTERFACE.$method" -- "$@"
}

# Waits until the file holds the text, at most 10 s.
wait_for_text() { # file text
    for _ in $(seq 100); do
        grep -qF -- "$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "[$2] never appeared in $(basename "$1"): $(cat "$1" 2>/dev/null)"
}
