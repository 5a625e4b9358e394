#!/usr/bin/env bash
# Makes the Debian package orv-db_VERSION_amd64.deb from a Release build of the three programs
# (no tests, no benchmarks) with Debian's hardening flags, and prints its path.
#   package.sh [BUILD-DIR]   builds in BUILD-DIR (default build/package), which a later run reuses;
#                            the package is made there
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build/package}

bash scripts/install-deps.sh package
mkdir -p "$build_dir"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCHMARKS=OFF -DORV_DEBIAN_PACKAGE=ON \
    -DCMAKE_INSTALL_PREFIX=/usr -DORV_PROGRAM_DIR=bin \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >"$build_dir/configure.log" ||
    { cat "$build_dir/configure.log" >&2; exit 1; }
cmake --build "$build_dir"
(cd "$build_dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$build_dir/cpack.log" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
package="$build_dir/orv-db_${version}_$(dpkg --print-architecture).deb"
[ -f "$package" ] || { echo "package.sh: cpack made no $package" >&2; exit 1; }
echo "$package"
