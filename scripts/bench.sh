#!/usr/bin/env bash
# Builds the benchmarks in a Release build and runs them, each printing its figure beside the
# goal or the comparison it is measured against. Pick some by name:
#   bash scripts/bench.sh store import filter character startup lookup
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh bench

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_TESTS=OFF
cmake --build build/bench

benchmarks=("$@")
[ ${#benchmarks[@]} -eq 0 ] && benchmarks=(store import filter character startup lookup)
for benchmark in "${benchmarks[@]}"; do
    echo "== $benchmark"
    case "$benchmark" in
        store)
            build/bench/bench/store/store_load_vs_sort 100000 9
            build/bench/bench/store/store_bench ;;
        import)
            build/bench/bench/import/import_bench 3
            bash scripts/bench_import_cli.sh build/bench ;;
        filter) build/bench/bench/filter/filter_bench ;;
        character)
            build/bench/bench/character/stat_totals_bench
            build/bench/bench/character/suggest_bench ;;
        startup) QT_QPA_PLATFORM=offscreen bash tests/support/with_private_bus.sh \
                     build/bench/bench/app/app_startup_bench ;;
        lookup) QT_QPA_PLATFORM=offscreen build/bench/bench/lookup/lookup_round_trip_bench ;;
        *) echo "unknown benchmark '$benchmark'" >&2; exit 2 ;;
    esac
done
