#!/usr/bin/env bash
# Builds the Windows programs with the MinGW-w64 cross compiler into build/windows: Orv_db.exe
# over the Qt for MinGW that build-qt-mingw.sh keeps in its cache (built on the first run),
# orv-cli.exe and orv-lookup.exe (the DDE client), and what a Windows user downloads:
# Orv_db-VERSION-win64.zip and the installer Orv_db-VERSION-setup.exe.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh windows
qt=$(bash scripts/build-qt-mingw.sh)

cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DORV_QT_MINGW="$qt" -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_TESTS=OFF \
    -DORV_BUILD_BENCHMARKS=OFF
cmake --build build/windows
echo "Windows programs: build/windows/app/Orv_db.exe build/windows/app/orv-cli.exe" \
    "build/windows/app/orv-lookup.exe"
echo "To download: $(ls build/windows/Orv_db-*-win64.zip build/windows/Orv_db-*-setup.exe)"
