#!/usr/bin/env bash
# Builds the Windows programs with the MinGW-w64 cross compiler into build/windows:
# orv-cli.exe and orv-lookup.exe (the DDE client), linked statically, so each runs alone.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh windows

cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_GUI=OFF -DORV_BUILD_TESTS=OFF \
    -DORV_BUILD_BENCHMARKS=OFF
cmake --build build/windows
echo "Windows programs: build/windows/app/orv-cli.exe build/windows/app/orv-lookup.exe"
