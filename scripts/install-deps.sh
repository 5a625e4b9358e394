#!/usr/bin/env bash
# Installs the Debian packages of a set, those that are missing:
#   install-deps.sh run     building the programs and running them on the desktop
#   install-deps.sh test    the run set, and what the tests build and run with
#   install-deps.sh bench   the run set, Google Benchmark and bc
#   install-deps.sh package the run set and what scripts/package.sh makes the Debian package with
#   install-deps.sh windows what the Windows programs and packages are built with (MinGW-w64,
#                           the host Qt, NSIS), and then the Qt for MinGW (build-qt-mingw.sh)
# The test set includes the windows set, Qt for MinGW too.
set -euo pipefail

run=(
    cmake ninja-build g++ pkg-config libcli11-dev nlohmann-json3-dev
    qt6-base-dev libicu-dev scdoc
    fonts-liberation2 dbus
)
packaging=(dpkg-dev file)
windows=(
    cmake ninja-build libcli11-dev nlohmann-json3-dev g++-mingw-w64-x86-64-posix
    qt6-base-dev qt6-base-dev-tools dpkg-dev xz-utils nsis
)
case "${1:-}" in
    run) packages=("${run[@]}") ;;
    test)
        packages=("${run[@]}" "${windows[@]}"
            libgtest-dev libgmock-dev googletest libbenchmark-dev
            clang libclang-rt-14-dev wine64 xvfb xauth xdotool
            libglib2.0-bin desktop-file-utils clang-format python3
            "${packaging[@]}" lintian appstream man-db) ;;
    bench) packages=("${run[@]}" libbenchmark-dev bc) ;;
    package) packages=("${run[@]}" "${packaging[@]}") ;;
    windows) packages=("${windows[@]}") ;;
    *) echo "usage: install-deps.sh run|test|bench|package|windows" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    "${as_root[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
fi

case $1 in
    test | windows) bash "$(dirname "$0")/build-qt-mingw.sh" >/dev/null ;;
esac
