#!/usr/bin/env bash
# Builds the program, installs it into the user's program folder and starts it.
# The item and character files live beside the installed executable, outside the build tree.
# orv-cli and orv-lookup get links in ~/.local/bin; the desktop menu gets an entry, and the
# man pages and the bash completion of orv-cli go under ~/.local/share.
#   ORV_INSTALL_DIR=DIR  installs into DIR instead of ~/Orv_db
#   ORV_NO_START=1       installs without starting the window
set -euo pipefail
install_dir=$(realpath -m -- "${ORV_INSTALL_DIR:-$HOME/Orv_db}")
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
bin_dir="$HOME/.local/bin"
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCHMARKS=OFF -DCMAKE_INSTALL_PREFIX="$install_dir" \
    -DORV_DESKTOP_DATA_DIR="$data_home"
cmake --build build/release
cmake --install build/release
rm -f "$data_home/applications/orv-db.desktop" # the entry's name before it took the program's id

# A file of the same name that is not a link is the user's own and stays.
mkdir -p "$bin_dir"
for program in orv-cli orv-lookup; do
    if [ -e "$bin_dir/$program" ] && [ ! -L "$bin_dir/$program" ]; then
        echo "Not linking $program: $bin_dir/$program exists and is not a link." >&2
        continue
    fi
    ln -sfn "$install_dir/$program" "$bin_dir/$program"
done

echo "Orv_db is installed in $install_dir; its data files Orv_Item.txt and Orv_Char.txt live there."
echo "orv-cli and orv-lookup are linked from $bin_dir; the menu entry is" \
    "$data_home/applications/io.github.orvdb.Orv_db.desktop."
echo "man orv-cli shows the man page; bash completes orv-cli in the next shell started."
case ":$PATH:" in
    *":$bin_dir:"*) ;;
    *)
        if grep -qs '\.local/bin' "$HOME/.profile"; then
            echo "$bin_dir is not on PATH yet: ~/.profile adds it at your next login."
        else
            echo "$bin_dir is not on PATH: add this line to ~/.profile and log in again:"
            echo "    PATH=\"\$HOME/.local/bin:\$PATH\""
        fi ;;
esac

[ "${ORV_NO_START:-}" = 1 ] && exit 0
exec "$install_dir/Orv_db"
