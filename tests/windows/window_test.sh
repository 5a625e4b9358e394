#!/usr/bin/env bash
# Orv_db.exe under Wine, from the folder of the zip a Windows user downloads (in a folder with
# an accented name), with an item file beside it: its window appears with the Windows style, serves the lookup over DDE (the DDE
# test client's transactions), a second copy on the folder says so and ends without touching
# the files, and closing the window as a user would writes both files, as does the end of the
# Windows session.
# usage: window_test.sh WINDOWS-BUILD ITEM-FILE
set -euo pipefail
source "$(dirname "$0")/wine_env.sh"
build=$1 items=$2
skip_without_window "$build/app/Orv_db.exe"
source "$(dirname "$0")/window_steps.sh"

# In a folder whose name takes the ANSI code page, as the program's paths do.
mkdir "$work/Jeux vidéo"
cmake -E chdir "$work/Jeux vidéo" cmake -E tar xf "$(echo "$build"/Orv_db-*-win64.zip)"
folder="$work/Jeux vidéo/Orv_db"
start_with_items "$folder" "$items"
grep -qi 'qwindowsvistastyle.dll' "$work/window.err" ||
    fail "the window did not load the windowsvista style"

"$ORV_WINE" "$build/tests/windows/programs/dde_lookup_test.exe" >"$work/client.out" 2>&1 ||
    failed=1
cat "$work/client.out"

# A second copy on the folder says so in a box, and ends once the box is closed.
before=$(stat -c '%Y %s' "$folder/Orv_Item.txt")
"$ORV_WINE" "$folder/Orv_db.exe" >"$work/second.err" 2>&1 &
second_pid=$!
if box=$(wait_for_window "^$ApplicationTitle\$"); then
    press_on_window "$box" Return
else
    fail "the second Orv_db.exe showed no box"
fi
status=0
wait_for_exit "$second_pid" || status=$?
[[ $status -eq 1 ]] || fail "the second Orv_db.exe ended with status $status, expected 1"
[[ $(stat -c '%Y %s' "$folder/Orv_Item.txt") == "$before" && ! -e $folder/Orv_Char.txt ]] ||
    fail "the second Orv_db.exe touched the data files"

close_as_user
expect_saved "$folder" "closing the window"

# The end of the session: Windows may end the program as soon as it has answered.
start_with_items "$folder" "$items"
"$ORV_WINE" wineboot --end-session --force >/dev/null 2>&1 || true
wait_for_exit "$window_pid" || true
window_pid=
expect_saved "$folder" "the end of the session"

[ $failed -eq 0 ] && echo PASS
exit $failed
