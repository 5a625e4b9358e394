#!/usr/bin/env bash
# The Wine prefix of a test run: `create` makes it anew, with the null graphics driver so that
# DDEML's windows need no display, and keeps its wine server running for the tests; `stop`
# stops that server.
# usage: wine_prefix.sh create|stop
set -euo pipefail
source "$(dirname "$0")/wine_env.sh"
skip_without_wine

case $1 in
create)
    "$ORV_WINESERVER" -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    "$ORV_WINE" wineboot -i >/dev/null 2>&1
    "$ORV_WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    # A DDE server started before the new prefix has settled may be unreachable for a while.
    "$ORV_WINESERVER" -w
    "$ORV_WINESERVER" -p </dev/null >/dev/null 2>&1
    echo "Wine prefix ready"
    ;;
stop)
    "$ORV_WINESERVER" -k 2>/dev/null || true
    echo "Wine server stopped"
    ;;
esac
