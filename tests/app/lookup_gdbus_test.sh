#!/usr/bin/env bash
# End to end with an independent client (gdbus): connect, execute, request, poke, advise.
# usage: lookup_gdbus_test.sh SERVER-EXECUTABLE
set -euo pipefail
# gdbus reads and prints the non-ASCII text in the locale's encoding: one that exists everywhere.
export LC_ALL=C.UTF-8
source "$(dirname "$0")/lookup_e2e_lib.sh"

start_private_bus
start_server "$1"

gdbus introspect --session --dest "$BUS_NAME" --object-path "$OBJECT_PATH" >"$work/introspection"
for member in "interface $INTERFACE" "Execute(" "Request(" "Poke(" "ExecuteAndRequest(" \
    "signals:" "Advise(s item"; do
    grep -qF "$member" "$work/introspection" || fail "introspection lacks $member"
done

expect_equal "request before any lookup" "$(call Request Data)" "('',)"

# An advise link: sync on a poke so the monitor is known to be listening.
gdbus monitor --session --dest "$BUS_NAME" --object-path "$OBJECT_PATH" >"$work/monitor" &
background_pids+=($!)
for _ in $(seq 50); do
    call Poke Data "monitor ready" >/dev/null
    grep -qF "monitor ready" "$work/monitor" 2>/dev/null && break
    sleep 0.2
done
wait_for_text "$work/monitor" "monitor ready"

expect_equal "execute" "$(call Execute "2.long sword")" "()"
expect_equal "request after execute" "$(call Request Data)" "('$FLAME\r\n\r\n\r\n',)"
call Execute "" >/dev/null
expect_equal "an empty command keeps the value" "$(call Request Data)" "('$FLAME\r\n\r\n\r\n',)"
expect_equal "execute, nothing found" "$(call Execute "nothing like it")" "()"
expect_equal "request the apology" "$(call Request Data)" "('$APOLOGY\r\n',)"
expect_equal "execute and request" "$(call ExecuteAndRequest "ALL.long sword")" \
    "('$LONG_SWORD\r\n\r\n$FLAME\r\n\r\n\r\n',)"
expect_equal "non-ASCII text both ways" "$(call ExecuteAndRequest "épée")" "('an épée (weapon) :  Lv=3 \r\n\r\n\r\n',)"
expect_equal "poke" "$(call Poke Data "poked text")" "()"
expect_equal "request after poke" "$(call Request Data)" "('poked text\r\n',)"

call Request Other >/dev/null 2>"$work/error" && fail "a request for Other succeeded"
grep -qF "$INTERFACE.Error.UnknownItem" "$work/error" || fail "request Other: $(cat "$work/error")"
call Poke Other "x" >/dev/null 2>"$work/error" && fail "a poke of Other succeeded"
expect_equal "a failed poke changes nothing" "$(call Request Data)" "('poked text\r\n',)"

wait_for_text "$work/monitor" "poked text"
advised=$(sed -n '/monitor ready/,$p' "$work/monitor" | grep -F "$INTERFACE.Advise" |
    grep -vF "monitor ready" | sed 's/^.*Advise //')
expected=$(printf '%s\n' \
    "('Data', '$FLAME\r\n\r\n\r\n')" \
    "('Data', '$APOLOGY\r\n')" \
    "('Data', '$LONG_SWORD\r\n\r\n$FLAME\r\n\r\n\r\n')" \
    "('Data', 'an épée (weapon) :  Lv=3 \r\n\r\n\r\n')" \
    "('Data', 'poked text\r\n')")
expect_equal "advise signals" "$advised" "$expected"
echo "PASS"
