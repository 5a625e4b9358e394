#!/usr/bin/env bash
# orv-cli as a program: its command line, exit statuses and output stream.
# usage: orv_cli_test.sh ORV-CLI
set -euo pipefail
orv_cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'weapon | sword  | 5 |  |  | 2 | 8\r\n' >"$work/Orv_Item.txt"
printf "Object 'a cap' is an armor, with wear location:  head\n\n" >"$work/a.log"

failed=0
# expect STATUS PATTERN ARGUMENT...: the status, and a line of the output (both streams) that
# matches the pattern.
expect() {
    local status=$1 pattern=$2
    shift 2
    local actual=0
    "$orv_cli" "$@" >"$work/out" 2>&1 || actual=$?
    if [ "$actual" -ne "$status" ] || ! grep -qE -- "$pattern" "$work/out"; then
        echo "FAIL: orv-cli $*: status $actual (expected $status), output:" >&2
        sed 's/^/    /' "$work/out" >&2
        failed=1
    fi
}

expect 0 '^Verbs' --help
expect 0 '^orv-cli [0-9]+\.[0-9]+' --version
expect 2 '^Verbs' # no verb
expect 2 "unknown verb 'frobnicate'" --data "$work" frobnicate
expect 2 "unknown option '--frob'" --frob list
expect 2 'Directory does not exist' --data "$work/none" list
expect 2 '--data' --data
expect 0 '^armor|^weapon \| sword' --data "$work" list
expect 0 'TYPE' --data "$work" summary --help
expect 2 'NAME is required' --data "$work" summary weapon
expect 1 "no item of type 'weapon' named 'axe'" --data "$work" summary weapon axe
expect 2 'not a whole number in the 32-bit range' --data "$work" filter --min-hp 2147483648
expect 2 '^orv-cli filter: --max-level takes 0 to 2147483647$' --data "$work" filter --max-level -1
expect 2 '^orv-cli filter: --max-level takes 0 to 2147483647$' --data "$work" filter --max-level many
expect 2 '^orv-cli export: --max-level takes 0 to 2147483647$' --data "$work" export --format csv --max-level 2147483648
expect 2 '^orv-cli list: --jobs takes 1 to 256$' --data "$work" list --jobs 0
expect 2 '^orv-cli import: --jobs takes 1 to 256$' --data "$work" import --jobs 257 "$work/a.log"
expect 2 '^orv-cli list: --jobs takes 1 to 256$' --data "$work" list --jobs many
expect 0 '^weapon \| sword' --data "$work" list --jobs 0x10
expect 0 '1 items filtered' --data "$work" filter --max-level '$10'
expect 2 'excludes' --data "$work" filter --magic --nonmagic
expect 2 'Bard not in' --data "$work" filter --class Bard
expect 0 '1 items filtered' --data "$work" filter --class mage --max-level 0x10
expect 1 '^Sorry, we have no information on that item' --data "$work" lookup axe
expect 2 'LOG is required' --data "$work" import
expect 0 '^\(no name\)$' --data "$work" profiles
expect 0 '^HR=2$' --data "$work" totals
expect 2 "no profile named 'Nobody'" --data "$work" totals Nobody
expect 2 'FILE is required' --data "$work" merge
expect 2 "Cannot merge $work/none.txt: No such file or directory" --data "$work" merge "$work/none.txt"
expect 2 'is not a regular file' --data "$work" merge "$work"
expect 2 '--format is required' --data "$work" export
expect 2 'xml not in' --data "$work" export --format xml
expect 0 '^Type,Name,Lv' --data "$work" export --format csv
expect 1 '^\[\]$' --data "$work" export --format json --class mage --min-hp 5

# Output into a full disk is an error, help and version included.
for arguments in "--help" "--version" "list --help" "export --format json"; do
    status=0
    # shellcheck disable=SC2086 # the arguments are words
    "$orv_cli" --data "$work" $arguments >/dev/full 2>"$work/err" || status=$?
    if [ "$status" -ne 2 ] || ! grep -q "output could not be written: No space left" "$work/err"; then
        echo "FAIL: $arguments into a full disk: status $status, $(cat "$work/err")" >&2
        failed=1
    fi
done

# What a verb prints must reach its reader: a closed output is an error, the file still written.
status=0
"$orv_cli" --data "$work" import "$work/a.log" >&- 2>"$work/err" || status=$?
if [ "$status" -ne 2 ] || ! grep -q "output could not be written" "$work/err" ||
    ! grep -q "head | cap" "$work/Orv_Item.txt"; then
    echo "FAIL: import into a closed output: status $status, $(cat "$work/err")" >&2
    failed=1
fi
[ $failed -eq 0 ] && echo PASS
exit $failed
