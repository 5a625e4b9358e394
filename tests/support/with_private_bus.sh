#!/usr/bin/env bash
# Runs a command on a private session bus of its own, so no test touches the user's bus, and
# with a configuration folder of its own, so that nothing Qt saves lands in the user's home.
set -euo pipefail

config=$(mktemp -d)
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile)
bus_address=$(sed -n 1p <<<"$bus")
bus_pid=$(sed -n 2p <<<"$bus")
trap 'kill "$bus_pid" 2>/dev/null || true; rm -rf "$config"' EXIT

export DBUS_SESSION_BUS_ADDRESS="$bus_address"
export ORV_PRIVATE_BUS=1
export XDG_CONFIG_HOME="$config"
"$@"
