#!/usr/bin/env bash
# Builds the program, installs it into the user's program folder and starts it.
# The item and character files live beside the installed executable, outside the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
install_dir="${ORV_INSTALL_DIR:-$HOME/Orv_db}"

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCHMARKS=OFF -DCMAKE_INSTALL_PREFIX="$install_dir"
cmake --build build/release
cmake --install build/release

echo "Orv_db is installed in $install_dir; its data files Orv_Item.txt and Orv_Char.txt live there."
exec "$install_dir/Orv_db"
