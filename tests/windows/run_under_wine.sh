#!/usr/bin/env bash
# Runs a Windows test program under Wine in the run's prefix. Its output goes through a file:
# a helper process that Wine starts may keep the program's output streams open.
# usage: run_under_wine.sh PROGRAM.exe ARGUMENT...
set -euo pipefail
source "$(dirname "$0")/wine_env.sh"
skip_without_wine
output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
"$ORV_WINE" "$@" >"$output" 2>&1 </dev/null || status=$?
cat "$output"
exit $status
