#!/usr/bin/env bash
# `orv-cli import` as a whole process (loading and writing the item file, printing the changed
# records) on a generated 200 MB log, beside `grep -c "^Object '"` on the same log: into a
# 20,000-item file (two thirds of the blocks new), then again into the file that import left
# (every block known). Medians of three runs, for one job and for all cores.
#   bench_import_cli.sh BUILD_FOLDER
set -euo pipefail
build=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$build/bench/import/orv-gen-log" 200 "$folder/200MB.log" "$folder/known.txt" >/dev/null

# COMMAND...: wall seconds of one run. The output goes through a pipe: with /dev/null as its
# output GNU grep stops at the first match.
seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" | cat >/dev/null
    end=$(date +%s.%N)
    awk -v start="$start" -v end="$end" 'BEGIN { print end - start }'
}
median() { sort -n | sed -n 2p; }

grep_runs=()
for jobs in 1 "$(nproc)"; do
    first=() again=()
    for run in 1 2 3; do
        mkdir -p "$folder/data"
        cp "$folder/known.txt" "$folder/data/Orv_Item.txt"
        first+=("$(seconds "$build/app/orv-cli" --data "$folder/data" import --jobs "$jobs" "$folder/200MB.log")")
        grep_runs+=("$(seconds grep -c "^Object '" "$folder/200MB.log")")
        again+=("$(seconds "$build/app/orv-cli" --data "$folder/data" import --jobs "$jobs" "$folder/200MB.log")")
        grep_runs+=("$(seconds grep -c "^Object '" "$folder/200MB.log")")
    done
    grep_median=$(printf '%s\n' "${grep_runs[@]: -6}" | sort -n | sed -n 3p)
    for shape in first again; do
        declare -n runs=$shape
        median_seconds=$(printf '%s\n' "${runs[@]}" | median)
        label="orv-cli import 200 MB into 20k items"
        [ "$shape" = again ] && label="orv-cli import again into the file it left"
        printf '%-44s jobs %2s: %6.3f s; grep -c %6.3f s; ratio %5.2f (goal <= 2, whole process)\n' \
            "$label" "$jobs" "$median_seconds" "$grep_median" \
            "$(awk -v a="$median_seconds" -v b="$grep_median" 'BEGIN { print a / b }')"
    done
done
