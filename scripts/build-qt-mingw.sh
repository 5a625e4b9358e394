#!/usr/bin/env bash
# Builds Qt 6 (Core, Gui, Widgets) for 64-bit Windows with Debian's MinGW-w64, from Debian's own
# source of qt6-base at the version of the installed host Qt (qt6-base-dev-tools), and installs
# it into a cache outside the tree, keyed by that version and the configure line:
#   ${XDG_CACHE_HOME:-~/.cache}/orv-db/qt6-mingw-VERSION-HASH
# A present cache is used as it is. The build goes into a temporary prefix that is renamed into
# place only once complete, so an interrupted build never leaves a cache that counts as present.
# It prints the cache's path, and its progress on standard error; `--prefix` prints the path
# without building.
# Jobs follow the processors and the available memory (about 0.8 GB each); ORV_QT_JOBS sets them.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$project/cmake/mingw-w64-x86_64.cmake

version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
upstream=${version%%+*}
# Each DLL and plugin carries the C++ runtime in it (-static), as the programs do: nothing else goes
# beside them.
configure_line=(-release -shared -xplatform win32-g++ -qt-host-path /usr
    -no-opengl -no-dbus -no-icu -no-pkg-config
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-tabletevent
    -no-feature-androiddeployqt -nomake examples -nomake tests
    -qt-zlib -qt-libpng -qt-libjpeg -qt-harfbuzz -qt-freetype -qt-pcre -qt-doubleconversion
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DCMAKE_SHARED_LINKER_FLAGS=-static -DCMAKE_MODULE_LINKER_FLAGS=-static)
key=$({
    echo "$version"
    printf '%s\n' "${configure_line[@]//"$project"/}"
} | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/orv-db
prefix=$cache/qt6-mingw-$upstream-$key

if [[ ${1:-} == --prefix ]]; then
    echo "$prefix"
    exit 0
fi
if [[ -d $prefix ]]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
work=$(mktemp -d "$prefix.build-XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The source comes through a deb-src entry of apt's own that lives in the work folder, with
# package lists of its own there: the system's apt set-up is left as it is.
sources=/etc/apt/sources.list.d/debian.sources
apt=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/apt"
    -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache"
    -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
if [[ -f $sources ]]; then
    sed 's/^Types:.*/Types: deb-src/' "$sources" >"$work/apt/debian-src.sources"
else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$work/apt/debian-src.list"
fi
echo "Building Qt $upstream for MinGW-w64 into $prefix" >&2
apt-get "${apt[@]}" update -qq >&2
(cd "$work" && apt-get "${apt[@]}" source -q --download-only "qt6-base=$version" >&2)
dpkg-source -x "$work"/qt6-base_*.dsc "$work/source" >"$work/unpack.log" 2>&1 ||
    { cat "$work/unpack.log" >&2; exit 1; }

memory_jobs=$(awk '/^MemAvailable:/ { print int($2 / 800000) }' /proc/meminfo)
jobs=${ORV_QT_JOBS:-$((memory_jobs < $(nproc) ? memory_jobs : $(nproc)))}
jobs=$((jobs < 1 ? 1 : jobs))

mkdir "$work/build"
cd "$work/build"
started=$SECONDS
"$work/source/configure" -prefix "$work/prefix" "${configure_line[@]}" >"$work/configure.log" 2>&1 ||
    { tail -40 "$work/configure.log" >&2; exit 1; }
cmake --build . --parallel "$jobs" >"$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log" >&2; exit 1; }
cmake --install . >/dev/null
# The licence texts go with the DLLs that are shipped.
cp -r "$work/source/LICENSES" "$work/prefix/licenses"
# Another run may have finished the same cache meanwhile.
mv -T "$work/prefix" "$prefix" 2>/dev/null || [[ -d $prefix ]]
echo "Qt built in $((SECONDS - started)) s with $jobs jobs, $(du -sh "$prefix" | cut -f1) installed" >&2
echo "$prefix"
