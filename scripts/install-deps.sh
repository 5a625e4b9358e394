#!/usr/bin/env bash
# Installs the Debian packages of a set, those that are missing:
#   install-deps.sh run     building the programs and running them on the desktop
#   install-deps.sh test    the run set, and what the tests build and run with
#   install-deps.sh bench   the run set, Google Benchmark and bc
#   install-deps.sh package the run set and what scripts/package.sh makes the Debian package with
#   install-deps.sh windows what the Windows programs are built with (MinGW-w64)
set -euo pipefail

run=(
    cmake ninja-build g++ pkg-config libcli11-dev nlohmann-json3-dev
    qt6-base-dev libicu-dev scdoc
    fonts-liberation2 dbus
)
package=(dpkg-dev file)
case "${1:-}" in
    run) packages=("${run[@]}") ;;
    test)
        packages=("${run[@]}"
            libgtest-dev libgmock-dev googletest libbenchmark-dev
            clang libclang-rt-14-dev g++-mingw-w64-x86-64-posix wine64
            libglib2.0-bin desktop-file-utils clang-format python3
            xvfb xauth
            "${package[@]}" lintian appstream man-db) ;;
    bench) packages=("${run[@]}" libbenchmark-dev bc) ;;
    package) packages=("${run[@]}" "${package[@]}") ;;
    windows) packages=(cmake ninja-build libcli11-dev nlohmann-json3-dev g++-mingw-w64-x86-64-posix) ;;
    *) echo "usage: install-deps.sh run|test|bench|package|windows" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
