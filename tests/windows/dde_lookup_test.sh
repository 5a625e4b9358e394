#!/usr/bin/env bash
# The DDE lookup under Wine: the Win32 host serves an item file as the window program would,
# the test client checks every transaction, and orv-lookup prints what it prints on Linux.
# usage: dde_lookup_test.sh WINDOWS-BUILD ITEM-FILE
set -euo pipefail
source "$(dirname "$0")/wine_env.sh"
skip_without_wine
build=$1 items=$2
programs=$build/tests/windows/programs
work=$(mktemp -d)
host_pid=
cleanup() {
    [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# expect_lookup STATUS EXPECTED-OUTPUT ARGUMENT: orv-lookup's exit status and standard output.
expect_lookup() {
    local status=0
    "$ORV_WINE" "$build/app/orv-lookup.exe" "$3" >"$work/out" 2>"$work/err" || status=$?
    if [ "$status" -ne "$1" ] || ! cmp -s "$work/out" <(printf '%s' "$2"); then
        fail "orv-lookup $3: status $status (expected $1), output: $(cat -A "$work/out" "$work/err")"
    fi
}

expect_lookup 3 "" "2.long sword" # no server yet

cp "$items" "$work/Orv_Item.txt"
# The host serves until its standard input closes.
coproc host { "$ORV_WINE" "$programs/dde_lookup_host.exe" "Z:$work/Orv_Item.txt"; }
host_pid=$host_PID
host_in=${host[1]}
if ! read -r -t 30 ready <&"${host[0]}" || [ "${ready%$'\r'}" != ready ]; then
    echo "FAIL: the lookup host did not start"
    exit 1
fi

# A second server of the name is refused: a client would reach either.
status=0
"$ORV_WINE" "$programs/dde_lookup_host.exe" "Z:$work/Orv_Item.txt" </dev/null >"$work/second.out" 2>&1 || status=$?
if [ $status -ne 1 ] || ! grep -q "already served" "$work/second.out"; then
    fail "a second host of Orv_db: status $status, $(cat "$work/second.out")"
fi

# Through a file, as a helper process that Wine starts may keep the output open.
"$ORV_WINE" "$programs/dde_lookup_test.exe" >"$work/client.out" 2>&1 || failed=1
cat "$work/client.out"

# wait_for PATTERN FILE: at most 10 s.
wait_for() {
    for _ in $(seq 100); do
        grep -q "$1" "$2" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

"$ORV_WINE" "$build/app/orv-lookup.exe" --watch >"$work/watch.out" 2>"$work/watch.err" &
watch_pid=$!
wait_for "watching" "$work/watch.err" || fail "orv-lookup --watch did not start: $(cat "$work/watch.err")"
flame=$'a long sword of flame (weapon) :  Lv=20 DAM=3-9 \n\n\n'
apology=$'Sorry, we have no information on that item\n'
expect_lookup 0 "$flame" "2.long sword"
expect_lookup 1 "$apology" "nothing"
wait_for "^Sorry" "$work/watch.out" || true
cmp -s "$work/watch.out" <(printf '%s%s' "$flame" "$apology") ||
    fail "orv-lookup --watch printed: $(cat -A "$work/watch.out")"

exec {host_in}>&-
wait "$host_pid" || fail "the lookup host ended with status $?"
host_pid=
status=0
wait "$watch_pid" || status=$?
if [ $status -ne 3 ] || ! grep -q "Orv_db has stopped" "$work/watch.err"; then
    fail "orv-lookup --watch after the host ended: status $status, $(cat "$work/watch.err")"
fi
[ $failed -eq 0 ] && echo PASS
exit $failed
