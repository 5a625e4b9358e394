#!/usr/bin/env bash
# The Wine prefix of a test run: `create` makes it anew and keeps its wine server running for
# the tests; `stop` stops that server. Where Xvfb is there, the prefix shows its windows on an
# X display of its own, which `create` starts and `stop` ends, with Wine's X11 driver; without
# it, with the null graphics driver, on which DDEML's windows need no display.
# usage: wine_prefix.sh create|stop
set -euo pipefail
source "$(dirname "$0")/wine_env.sh"
skip_without_wine

stop_display() {
    if [[ -f $ORV_WINE_DISPLAY_FILE ]]; then
        local display pid
        read -r display pid <"$ORV_WINE_DISPLAY_FILE"
        kill "$pid" 2>/dev/null || true
        rm -f "$ORV_WINE_DISPLAY_FILE"
    fi
}

case $1 in
create)
    "$ORV_WINESERVER" -k 2>/dev/null || true
    stop_display
    rm -rf "$WINEPREFIX"
    if [[ -n ${ORV_XVFB:-} && $ORV_XVFB != *NOTFOUND ]]; then
        "$ORV_XVFB" -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$ORV_WINE_DISPLAY_FILE" \
            </dev/null >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 100); do
            [[ -s $ORV_WINE_DISPLAY_FILE ]] && break
            sleep 0.1
        done
        read -r display <"$ORV_WINE_DISPLAY_FILE" || { echo "FAIL: Xvfb did not start"; exit 1; }
        echo "$display $xvfb_pid" >"$ORV_WINE_DISPLAY_FILE"
        export DISPLAY=:$display
    fi
    "$ORV_WINE" wineboot -i >/dev/null 2>&1
    [[ -z ${DISPLAY:-} ]] &&
        "$ORV_WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    # A DDE server started before the new prefix has settled may be unreachable for a while.
    "$ORV_WINESERVER" -w
    "$ORV_WINESERVER" -p </dev/null >/dev/null 2>&1
    echo "Wine prefix ready${DISPLAY:+ on the display $DISPLAY}"
    ;;
stop)
    "$ORV_WINESERVER" -k 2>/dev/null || true
    stop_display
    echo "Wine server stopped"
    ;;
esac
