#!/usr/bin/env bash
# Builds the benchmarks in a Release build and runs the item store's: loading and sorting
# 100,000 generated items beside `LC_ALL=C sort -f` of the same file, then FindItem, Add and
# Delete at 100,000 entries. Arguments go to store_bench (e.g. --benchmark_repetitions=5).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_GUI=OFF \
    -DORV_BUILD_TESTS=OFF
cmake --build build/bench
build/bench/bench/store/store_load_vs_sort 100000 9
build/bench/bench/store/store_bench "$@"
