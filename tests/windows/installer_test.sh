#!/usr/bin/env bash
# The installer under Wine: /S installs for the user, with a Start menu entry and an entry in
# "Apps and features"; the installed Orv_db.exe starts and serves the lookup over DDE; the
# uninstaller's /S removes the programs and both entries and leaves the data files.
# usage: installer_test.sh WINDOWS-BUILD ITEM-FILE
set -euo pipefail
source "$(dirname "$0")/wine_env.sh"
build=$1 items=$2
skip_without_window "$build/app/Orv_db.exe"
installer=$(echo "$build"/Orv_db-*-setup.exe)
if [[ ! -f $installer ]]; then
    echo "SKIPPED: no installer: no makensis (Debian package nsis)"
    exit 77
fi
source "$(dirname "$0")/window_steps.sh"

# The prefix's one user besides Public.
user_folder=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -not -name Public)
folder=$user_folder/AppData/Local/Programs/Orv_db
menu_entry="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$ApplicationTitle.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orv_db'

"$ORV_WINE" "$installer" /S >/dev/null 2>&1 || fail "the installer ended with status $?"
for file in Orv_db.exe orv-cli.exe orv-lookup.exe Qt6Widgets.dll platforms/qwindows.dll \
    Uninstall.exe; do
    [[ -f $folder/$file ]] || fail "the installer put no $file into $folder"
done
[[ -f $menu_entry ]] || fail "the installer made no Start menu entry"
"$ORV_WINE" reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 ||
    fail "the installer made no entry in Apps and features"

start_with_items "$folder" "$items"
"$ORV_WINE" "$folder/orv-lookup.exe" "2.long sword" >"$work/lookup.out" 2>&1 ||
    fail "the installed orv-lookup.exe found nothing: $(cat "$work/lookup.out")"
grep -q "a long sword of flame" "$work/lookup.out" ||
    fail "the installed Orv_db.exe answered: $(cat "$work/lookup.out")"
close_as_user

# The uninstaller runs on from a copy of itself in the temporary folder: its work is awaited,
# to its last step, the removal of its entry.
"$ORV_WINE" "$folder/Uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller ended with status $?"
for _ in $(seq 50); do
    "$ORV_WINE" reg query "$uninstall_key" >/dev/null 2>&1 || break
    sleep 0.2
done
remaining=$(cd "$folder" && find . -type f | sort | tr '\n' ' ')
[[ $remaining == "./Orv_Char.txt ./Orv_Item.txt " ]] ||
    fail "after the uninstaller $folder holds: $remaining"
[[ ! -e $menu_entry ]] || fail "the uninstaller left the Start menu entry"
! "$ORV_WINE" reg query "$uninstall_key" >/dev/null 2>&1 ||
    fail "the uninstaller left the entry in Apps and features"

[ $failed -eq 0 ] && echo PASS
exit $failed
