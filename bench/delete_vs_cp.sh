#!/bin/sh
# Deleting a form from a full form file (32767 forms, 71 MB) against `cp` of
# the same file, in the same run and on the same filesystem. Deleting
# rewrites the whole file and flushes it to the medium before the rename,
# so `cp` is timed both alone and followed by a flush of the copy.
#
# Usage: bench/delete_vs_cp.sh [build-dir] [work-dir]
# The build directory must have been configured with -DQB_BUILD_BENCH=ON.
set -eu

build=${1:-build}
work=$(mktemp -d "${2:-/tmp}/qb-delete-vs-cp-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

bench="$build/bench/delete_bench"
[ -x "$bench" ] || { echo "no $bench: configure with -DQB_BUILD_BENCH=ON and build delete_bench" >&2; exit 1; }

forms=32767
file="$work/VOLL.DAT"
# The contents do not matter for the time; the size does.
head -c $((forms * 2167)) /dev/zero > "$file"
sync

now() { date +%s.%N; }
elapsed_ms() { echo "$1 $2" | awk '{ printf "%.1f", ($2 - $1) * 1000 }'; }

runs=5
cp_total=0
cp_sync_total=0
i=0
while [ $i -lt $runs ]; do
    t0=$(now); cp "$file" "$work/copy"; t1=$(now)
    cp_total=$(echo "$cp_total $(elapsed_ms "$t0" "$t1")" | awk '{ print $1 + $2 }')
    rm -f "$work/copy"
    t0=$(now); cp "$file" "$work/copy"; sync "$work/copy"; t1=$(now)
    cp_sync_total=$(echo "$cp_sync_total $(elapsed_ms "$t0" "$t1")" | awk '{ print $1 + $2 }')
    rm -f "$work/copy"
    i=$((i + 1))
done

delete_ms=$("$bench" --file="$file" --benchmark_repetitions=$runs --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | awk -F, '/_mean"?,/ { print $3 }')

echo "form file: $forms forms, $((forms * 2167)) bytes, in $work"
echo "delete one form (rewrite, flush, rename): ${delete_ms} ms (mean of $runs)"
echo "cp of the file:                           $(echo "$cp_total $runs" | awk '{ printf "%.1f", $1 / $2 }') ms (mean of $runs)"
echo "cp of the file and sync of the copy:      $(echo "$cp_sync_total $runs" | awk '{ printf "%.1f", $1 / $2 }') ms (mean of $runs)"
