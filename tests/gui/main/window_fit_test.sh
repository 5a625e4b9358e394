#!/usr/bin/env bash
# Runs the window fit test on a 1280 x 800 X server at scale 2; skipped (77) without Xvfb.
set -euo pipefail
test_program=$1
private_bus=$2
if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
    echo "skipped: needs the Debian packages xvfb and xauth (scripts/install-deps.sh test)"
    exit 77
fi
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2
exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$private_bus" "$test_program"
