#!/usr/bin/env bash
# End to end with orv-lookup: the one-call lookup, --watch, and the program not running.
# usage: lookup_client_test.sh SERVER-EXECUTABLE ORV-LOOKUP
set -euo pipefail
source "$(dirname "$0")/lookup_e2e_lib.sh"
orv_lookup=$2

# Runs the command with its output in out and err, and its exit status in status.
run_status() {
    status=0
    "$@" >"$work/out" 2>"$work/err" || status=$?
}

run_status env DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" "$orv_lookup" sword
expect_equal "status without a bus" "$status" 3
grep -qF "no D-Bus session bus" "$work/err" || fail "without a bus: $(cat "$work/err")"

start_private_bus
run_status "$orv_lookup" "2.long sword"
expect_equal "status while not running" "$status" 3
grep -qF "Orv_db is not running" "$work/err" || fail "not running: $(cat "$work/err")"
run_status "$orv_lookup" --watch
expect_equal "watch status while not running" "$status" 3

start_server "$1"
run_status "$orv_lookup" "2.long sword"
expect_equal "lookup status" "$status" 0
expect_equal "lookup output" "$(cat "$work/out"; echo .)" "$(printf '%s\n\n\n.' "$FLAME")"
run_status "$orv_lookup" "nothing like it"
expect_equal "status when nothing is found" "$status" 1
expect_equal "apology output" "$(cat "$work/out")" "$APOLOGY"
run_status "$orv_lookup"
expect_equal "usage status" "$status" 2

"$orv_lookup" --watch >"$work/watch" 2>"$work/watch-err" &
watch_pid=$!
background_pids+=($watch_pid)
wait_for_text "$work/watch-err" "watching"
call Execute "long sword" >/dev/null
"$orv_lookup" "épée" >/dev/null
call Poke Data "poked text" >/dev/null
wait_for_text "$work/watch" "poked text"
expect_equal "watched values" "$(cat "$work/watch")" \
    "$(printf '%s\n\n\n%s\n\n\n%s' "$LONG_SWORD" "$EPEE" "poked text")"

stop_server
watch_status=0
wait "$watch_pid" || watch_status=$?
expect_equal "watch status when the program stops" "$watch_status" 3
grep -qF "Orv_db has stopped" "$work/watch-err" || fail "watch end: $(cat "$work/watch-err")"
echo "PASS"
