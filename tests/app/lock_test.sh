#!/usr/bin/env bash
# The data folder's lock as programs meet it: a follow whose lock file is removed lets the next
# writer in, and then saves beside the item file instead of over what that writer saved.
# usage: lock_test.sh ORV-CLI
set -euo pipefail
orv_cli=$1
work=$(mktemp -d)
follower=
trap '[ -n "$follower" ] && kill "$follower" 2>/dev/null; rm -rf "$work"' EXIT
hat='head | hat  | 0 | | | | | | | | | | | | | | | | | 0 | 0 |  |'
cape='about | cape  | 0 | | | | | | | | | | | | | | | | | 0 | 0 |  |'

failed=0
fail() {
    echo "FAIL: $*" >&2
    for file in out err; do sed "s/^/    $file: /" "$work/$file" >&2; done
    failed=1
}
wait_for() { # FILE TEXT: until the file holds the text as a line, 20 s at the most
    for _ in $(seq 400); do
        grep -qxsF -- "$2" "$1" && return 0
        sleep 0.05
    done
    return 1
}

printf "Object 'a hat' is an armor, with wear location:  head\n\n" >"$work/follow.log"
printf "Object 'a cape' is an armor, with wear location:  about\n\n" >"$work/other.log"
"$orv_cli" --data "$work" follow --from-start "$work/follow.log" >"$work/out" 2>"$work/err" &
follower=$!
wait_for "$work/out" "$hat" || fail "the follow took nothing"
[ -e "$work/Orv_db.lock" ] || fail "the follow holds no lock file"

rm "$work/Orv_db.lock"
"$orv_cli" --data "$work" import "$work/other.log" >/dev/null || fail "the import was refused"
[ "$(cat "$work/Orv_Item.txt")" = "$cape"$'\r' ] || fail "the import did not write the cape"
[ ! -e "$work/Orv_db.lock" ] || fail "the import left its lock file"

kill -INT "$follower"
status=0
wait "$follower" || status=$?
follower=
[ "$status" -eq 2 ] || fail "the follow ended with $status, not 2"
[ "$(cat "$work/Orv_Item.txt")" = "$cape"$'\r' ] || fail "the follow wrote over the import"
[ "$(cat "$work/Orv_Item.saved.txt")" = "$hat"$'\r' ] || fail "the follow's list is not beside"
grep -qF "The lock file $work/Orv_db.lock was removed while this program held it" "$work/err" ||
    fail "the follow did not say why it saved beside"
grep -qF "this run's list was saved in $work/Orv_Item.saved.txt" "$work/err" ||
    fail "the follow did not say where it saved"

exit "$failed"
