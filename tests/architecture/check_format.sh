#!/usr/bin/env bash
# Fails, naming each file, when a C++ source of the tree differs from what clang-format makes of
# it with the tree's .clang-format.
# usage: check_format.sh CLANG-FORMAT SOURCE-ROOT
set -euo pipefail
clang_format=$1
cd "$2"
mapfile -t sources < <(git ls-files -- '*.cpp' '*.h' 2>/dev/null ||
    find core gui app tests bench fuzz -name '*.cpp' -o -name '*.h')
unformatted=()
for source in "${sources[@]}"; do
    "$clang_format" --dry-run --Werror "$source" >/dev/null 2>&1 || unformatted+=("$source")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    printf 'not formatted (run: clang-format -i FILE):\n' >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "${#sources[@]} sources formatted"
