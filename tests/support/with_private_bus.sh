#!/usr/bin/env bash
# Runs a command on a private session bus of its own, so no test touches the user's bus.
set -euo pipefail

bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile)
bus_address=$(sed -n 1p <<<"$bus")
bus_pid=$(sed -n 2p <<<"$bus")
trap 'kill "$bus_pid" 2>/dev/null || true' EXIT

export DBUS_SESSION_BUS_ADDRESS="$bus_address"
export ORV_PRIVATE_BUS=1
"$@"
