#!/usr/bin/env bash
# Compiles each core source for Windows (MinGW, syntax only): the core must stay portable.
# usage: check_windows_syntax.sh COMPILER SOURCE-ROOT ICU-INCLUDE-DIR JSON-INCLUDE-DIR "SOURCE;..."
set -euo pipefail
compiler=$1 root=$2 icu=$3 json=$4
IFS=';' read -r -a sources <<<"$5"
# Only the headers of ICU and nlohmann-json, not the rest of the build machine's include folder.
headers=$(mktemp -d)
trap 'rm -rf "$headers"' EXIT
ln -s "$icu/unicode" "$headers/unicode"
ln -s "$json/nlohmann" "$headers/nlohmann"
failed=0
for source in "${sources[@]}"; do
    "$compiler" -std=c++20 -fsyntax-only -Wall -I"$root" -isystem "$headers" "$source" || failed=1
done
[ $failed -eq 0 ] && echo "${#sources[@]} core sources compile for Windows"
exit $failed
