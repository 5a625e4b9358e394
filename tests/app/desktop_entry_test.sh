#!/usr/bin/env bash
# Installs the build into a folder whose name needs quoting on the entry's command line, checks
# the desktop entry with desktop-file-validate and starts the program through it with GLib's
# launcher: the installed Orv_db must come up and serve the items beside it.
# usage: desktop_entry_test.sh BUILD-DIR
set -euo pipefail
source "$(dirname "$0")/lookup_e2e_lib.sh"

prefix="$work/Orv's \"db\" \$HOME"
cmake --install "$1" --prefix "$prefix" >"$work/install.log" || fail "install: $(cat "$work/install.log")"
entry="$prefix/share/applications/io.github.orvdb.Orv_db.desktop"
[ -f "$prefix/share/icons/hicolor/scalable/apps/orv-db.svg" ] || fail "no icon installed"
desktop-file-validate "$entry" >"$work/validate" 2>&1 || fail "$(cat "$work/validate")"
! grep -E "(error|warning):" "$work/validate" || fail "desktop-file-validate complains"
grep -qxF "Icon=orv-db" "$entry" || fail "the entry names no installed icon: $(cat "$entry")"

start_private_bus
printf '* | a long sword  | 10 |  |  | 2 | 8 | 1 | -2 |  |  |  |  |  |  |  |  |  |  | 12 | 500 | magic glow | \r\n' \
    >"$prefix/Orv_Item.txt"
QT_QPA_PLATFORM=offscreen gio launch "$entry" >"$work/launch.log" 2>&1 ||
    fail "gio launch: $(cat "$work/launch.log")"
gdbus wait --session --timeout 20 "$BUS_NAME" || fail "the launched program did not register $BUS_NAME"
owner=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID "$BUS_NAME")
server_pid=$(sed -E 's/^\(uint32 ([0-9]+),\)$/\1/' <<<"$owner")
expect_equal "launched program" "$(readlink "/proc/$server_pid/exe")" "$prefix/Orv_db"
expect_equal "lookup through the installed client" "$("$prefix/orv-lookup" "long sword")" \
    "$LONG_SWORD"
