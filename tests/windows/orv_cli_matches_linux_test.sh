#!/usr/bin/env bash
# orv-cli for Windows under Wine prints the same bytes as orv-cli for Linux: each verb over
# the same fixtures, from a data folder of its own for each, with the item file the import
# leaves behind compared too. The one difference, the order of some punctuation between ICU
# and the Windows sort, is checked as such.
# usage: orv_cli_matches_linux_test.sh LINUX-ORV-CLI WINDOWS-ORV-CLI FIXTURES
set -euo pipefail
source "$(dirname "$0")/wine_env.sh"
skip_without_wine
linux_cli=$1 windows_cli=$2 fixtures=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

logs=("$fixtures"/*.log)

# transcript NAME PATH-PREFIX ORV-CLI...: every verb's output and exit status, into NAME.
transcript() {
    local name=$1 prefix=$2
    shift 2
    local data=$work/$name
    mkdir "$data"
    cp "$fixtures/collation.items" "$data/Orv_Item.txt"
    local program=("$@")
    verb() {
        local label=$*
        echo "== ${label//"$prefix$fixtures/"/}"
        local status=0
        "${program[@]}" --data "$prefix$data" "$@" 2>/dev/null || status=$?
        echo "== status $status"
    }
    {
        verb list
        verb summary '*' 'an epee of ice'
        verb lookup '2.long sword'
        verb lookup 'all.ring'
        verb lookup 'nothing'
        verb filter --class Mage
        verb filter --type finger --max-level 5
        verb filter --name ' of '
        verb profiles
        verb totals
        verb export --format csv
        verb export --format json --class Mage
        verb import "${logs[@]/#/$prefix}"
        verb merge "$prefix$fixtures/export.items"
        verb list
    } >"$work/$name.out"
    cp "$data/Orv_Item.txt" "$work/$name.items"
}

transcript linux "" "$linux_cli"
# Wine reaches the Linux file system through the drive Z:.
transcript windows "Z:" "$ORV_WINE" "$windows_cli"

# The names of punctuation.items in list order, joined by "/".
punctuation_order() { # PATH-PREFIX ORV-CLI...
    local prefix=$1 data
    shift
    data=$(mktemp -d -p "$work")
    cp "$fixtures/punctuation.items" "$data/Orv_Item.txt"
    "$@" --data "$prefix$data" list | awk -F ' [|] ' '{ sub(/ +$/, "", $2); printf "%s/", $2 }'
}

failed=0
# ICU puts the space before the hyphen and "_" before ","; Windows the hyphen and "," first.
for expected in "linux Long Bow/long-sword/amulet_of_hope/amulet, plain/" \
    "windows long-sword/Long Bow/amulet, plain/amulet_of_hope/"; do
    if [[ ${expected%% *} == linux ]]; then
        actual=$(punctuation_order "" "$linux_cli")
    else
        actual=$(punctuation_order "Z:" "$ORV_WINE" "$windows_cli")
    fi
    if [[ $actual != "${expected#* }" ]]; then
        echo "FAIL: ${expected%% *} orders punctuation.items as '$actual', expected '${expected#* }'"
        failed=1
    fi
done
# Without --data the data folder is the program's own (GetModuleFileNameW).
mkdir "$work/beside"
cp "$windows_cli" "$fixtures/collation.items" "$work/beside/"
mv "$work/beside/collation.items" "$work/beside/Orv_Item.txt"
"$ORV_WINE" "$work/beside/$(basename "$windows_cli")" list >"$work/beside.out" 2>&1 || true
cmp -s "$work/beside.out" <(sed -n '2,/^== status/p' "$work/linux.out" | sed '$d') ||
    { echo "FAIL: orv-cli.exe beside its item file lists: $(head -3 "$work/beside.out")"; failed=1; }

for kind in out items; do
    if ! cmp -s "$work/linux.$kind" "$work/windows.$kind"; then
        echo "FAIL: the Windows orv-cli's ${kind/out/output} differs from the Linux one's:"
        diff -a "$work/linux.$kind" "$work/windows.$kind" | sed 's/^/    /' | cat -A | head -60
        failed=1
    fi
done
grep -q '^== status 0' "$work/linux.out" || { echo "FAIL: no verb succeeded"; failed=1; }
[ $failed -eq 0 ] && echo "PASS: $(grep -c '^== status' "$work/linux.out") runs print the same bytes"
exit $failed
