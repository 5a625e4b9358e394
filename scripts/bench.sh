#!/usr/bin/env bash
# Builds the benchmarks in a Release build and runs them, each printing its figure beside the
# goal or the comparison it is measured against. Pick some by name:
#   bash scripts/bench.sh store import filter character startup lookup
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh bench

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_TESTS=OFF
cmake --build build/bench

# Wall milliseconds of one run of a command, its output thrown away.
wall_ms() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

median() {
    sort -n | sed -n "$(( ($1 + 1) / 2 ))p"
}

# `orv-cli list` (load, sort, print) of COUNT generated items against `LC_ALL=C sort -f` of the
# same file, on one thread and on all cores: RUNS pairs run in turn, so that the ratio of each
# pair holds while the machine's speed drifts, and the medians. Goal: a ratio of at most 1.
list_vs_sort() {
    local count=$1 runs=$2 folder
    folder=$(mktemp -d)
    build/bench/bench/orv-gen-items "$count" "$folder/Orv_Item.txt"
    for jobs in 1 "$(nproc)"; do
        local lists=() sorts=() ratios=()
        for _ in $(seq "$runs"); do
            local list sort
            list=$(wall_ms build/bench/app/orv-cli --data "$folder" list --jobs "$jobs")
            sort=$(wall_ms env LC_ALL=C sort -f "$folder/Orv_Item.txt")
            lists+=("$list") sorts+=("$sort") ratios+=("$(echo "scale=2; $list / $sort" | bc)")
        done
        printf 'orv-cli list, %7d items, --jobs %2d: %5d ms; LC_ALL=C sort -f: %5d ms; ratio %s (goal: at most 1)\n' \
            "$count" "$jobs" "$(printf '%s\n' "${lists[@]}" | median "$runs")" \
            "$(printf '%s\n' "${sorts[@]}" | median "$runs")" \
            "$(printf '%s\n' "${ratios[@]}" | median "$runs")"
    done
    rm -rf "$folder"
}

benchmarks=("$@")
[ ${#benchmarks[@]} -eq 0 ] && benchmarks=(store import filter character startup lookup)
for benchmark in "${benchmarks[@]}"; do
    echo "== $benchmark"
    case "$benchmark" in
        store)
            list_vs_sort 100000 11
            list_vs_sort 1000000 5
            build/bench/bench/store/store_load_vs_sort 100000 9
            build/bench/bench/store/store_bench ;;
        import)
            build/bench/bench/import/import_bench 3
            bash scripts/bench_import_cli.sh build/bench ;;
        filter) build/bench/bench/filter/filter_bench && build/bench/bench/filter/search_bench ;;
        character)
            build/bench/bench/character/stat_totals_bench
            build/bench/bench/character/suggest_bench ;;
        startup)
            # Each case in a process of its own, so that its peak memory is its own.
            for case in 'BM_StartUpToShownGrid/1/' 'BM_StartUpToShownGrid/0/' BM_ReadItemFileOnly; do
                QT_QPA_PLATFORM=offscreen bash tests/support/with_private_bus.sh \
                    build/bench/bench/app/app_startup_bench --benchmark_filter="$case"
            done ;;
        lookup) QT_QPA_PLATFORM=offscreen build/bench/bench/lookup/lookup_round_trip_bench ;;
        *) echo "unknown benchmark '$benchmark'" >&2; exit 2 ;;
    esac
done
