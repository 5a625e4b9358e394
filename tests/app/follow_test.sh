#!/usr/bin/env bash
# orv-cli follow as a program: a log written in pieces, truncated and rotated while followed;
# a stop signal ends it with the item file saved, a log that goes away with an error, an output
# that is not read holds up neither.
# usage: follow_test.sh ORV-CLI
set -euo pipefail
orv_cli=$1
work=$(mktemp -d)
follower=
trap '[ -n "$follower" ] && kill "$follower" 2>/dev/null; rm -rf "$work"' EXIT
log=$work/game.log
hat='head | hat  | 0 | | | | | | | | | | | | | | | | | 0 | 0 |  |'
cape='about | cape  | 7 | | | | | | | | | | | | | | | | | 3 | 40 |  |'
apron='body | apron  | 0 | | | | | | | | | | | | | | | | | 0 | 0 |  |'

failed=0
fail() {
    echo "FAIL: $*" >&2
    sed 's/^/    out: /' "$work/out" >&2
    sed 's/^/    err: /' "$work/err" >&2
    failed=1
}
# wait_for FILE TEXT: until the file holds the text as a line, 20 s at the most.
wait_for() {
    for _ in $(seq 400); do
        grep -qxsF -- "$2" "$1" && return 0
        sleep 0.05
    done
    return 1
}

# start_follower: a follower of the log in the background, once it has begun to follow.
start_follower() {
    rm -f "$work/out" "$work/err" # the start line waited for is the new follower's
    "$orv_cli" --data "$work" follow "$log" >"$work/out" 2>"$work/err" &
    follower=$!
    wait_for "$work/err" "Following $log from its end; Ctrl-C ends it." || fail "no start"
}
# stop_follower [SIGNAL]: the follower's exit status, after the signal when one is given.
stop_follower() {
    [ $# -eq 0 ] || kill "-$1" "$follower"
    status=0
    wait "$follower" || status=$?
    follower=
}

# The hat is there before: only what comes after is read.
printf "Object 'a hat' is an armor, with wear location:  head\n\n" >"$log"
start_follower
printf "Object 'a cape' is an armor, with wear" >>"$log"
printf ' location:  about\nIts weight is 3, value is 40, and level is 7.\n\n' >>"$log"
wait_for "$work/out" "$cape" || fail "the cape was not taken"
: >"$log"
printf "Object 'a hat' is an armor, with wear location:  head\n\n" >>"$log"
wait_for "$work/out" "$hat" || fail "the hat was not taken after the truncation"
mv "$log" "$log.1"
printf "Object 'an apron' is an armor, with wear location:  body\n\n" >"$log"
wait_for "$work/out" "$apron" || fail "the apron was not taken from the new file"
stop_follower INT
[ "$status" -eq 0 ] || fail "status $status after SIGINT"
[ "$(tail -n 1 "$work/out")" = "3 updates" ] || fail "no count at the end"
expected=$(printf '%s\r\n' "$cape" "$apron" "$hat")
[ "$(cat "$work/Orv_Item.txt")" = "$expected" ] || fail "the item file: $(cat "$work/Orv_Item.txt")"

# SIGTERM ends it as well; a log that is removed ends it with an error once it stays away.
start_follower
stop_follower TERM
[ "$status" -eq 0 ] || fail "status $status after SIGTERM"
start_follower
rm "$log"
stop_follower
[ "$status" -eq 2 ] && grep -qF "The log $log has gone: No such file or directory" "$work/err" ||
    fail "a removed log: status $status"

# A reader of the output that has gone ends it, with the item file saved.
printf "Object 'a hat' is an armor, with wear location:  head\n\n" >"$log"
rm -f "$work/Orv_Item.txt"
status=0
python3 -c 'import os, subprocess, sys
read, write = os.pipe()
os.close(read)  # the reader has gone before the follower starts
sys.exit(subprocess.run(sys.argv[1:], stdout=write).returncode)' \
    "$orv_cli" --data "$work" follow --from-start "$log" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && [ "$(grep -cF "the output could not be written" "$work/err")" -eq 1 ] &&
    grep -qF "$hat" "$work/Orv_Item.txt" || fail "a closed output: status $status"

# An output nobody reads (a paused pager) holds up neither the saves nor the stop: after SIGTERM
# the follow ends, the item file holding every record, and tells what was not written.
for i in $(seq 3000); do
    printf "Object 'a cap%d' is an armor, with wear location:  take head\nArmor class is 4.\n\n" "$i"
done >"$log"
rm -f "$work/Orv_Item.txt"
mkfifo "$work/stalled"
exec 3<>"$work/stalled" # a reader that never reads
"$orv_cli" --data "$work" follow --from-start "$log" >"$work/stalled" 2>"$work/err" &
follower=$!
wait_for "$work/err" "Following $log from its start; Ctrl-C ends it." || fail "no start"
kill -TERM "$follower"
for _ in $(seq 400); do
    kill -0 "$follower" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$follower" 2>/dev/null; then
    fail "a stalled output: still running 20 s after SIGTERM"
    kill -KILL "$follower"
fi
stop_follower
exec 3<&-
[ "$status" -eq 2 ] && grep -qF "the output has stalled" "$work/err" &&
    [ "$(grep -c 'cap' "$work/Orv_Item.txt")" -eq 3000 ] || fail "a stalled output: status $status"

# The records taken before a number that does not convert are printed, then the error.
printf "Object 'a hat' is an armor, with wear location:  head\n\n" >"$log"
printf "Object 'a cape' is an armor, with wear location:  about\nArmor class is zz.\n\n" >>"$log"
rm -f "$work/Orv_Item.txt"
status=0
timeout 20 "$orv_cli" --data "$work" follow --from-start "$log" >"$work/out" 2>"$work/err" ||
    status=$?
[ "$status" -eq 2 ] && [ "$(cat "$work/out")" = "$hat" ] &&
    grep -qF "$log, line 4: 'zz' is not a valid integer value" "$work/err" ||
    fail "an error after a record: status $status"

mkfifo "$work/fifo"
status=0
"$orv_cli" --data "$work" follow "$work/fifo" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && grep -qF "Cannot follow log $work/fifo: it is not a regular file" \
    "$work/err" || fail "a FIFO: status $status"
[ $failed -eq 0 ] && echo PASS
exit $failed
