#!/usr/bin/env bash
# Times the search and the deletion of a form on a full form file (32767
# forms, 71 MB) against the plain commands that read or copy the same file,
# in the same run:
#   search, a word in no form, in every second form and in every form,
#     against `cat FILE > /dev/null` and `LC_ALL=C grep -c -F -a -i WORD FILE`;
#   deleting the middle form (a whole new file, pushed to the medium and
#     renamed over the old one) against `cp` and `sync` (delete_vs_cp.sh).
# Every search runs as a whole process (search_once, which links no
# benchmark library, so it starts as fast as a small program), RUNS times,
# in turn with the commands it is set against (A B C A B C ...), so a
# machine that changes its speed during the run changes both sides of a
# pair. The ratio is taken pair by pair; the medians of the times and of
# the ratios are printed. The start-up of both, on an empty file, is
# printed first: it is in every figure.
#
#   bash bench/compare.sh [BUILD_DIR] [RUNS]
#   QB_CPUS=0,1 bash bench/compare.sh    every command on those processors
#                                        (taskset), as on a 2-core machine
#   QB_SEARCH_ONLY=1 bash bench/compare.sh   the search alone
#
# BUILD_DIR (default build-bench) is configured and built as a Release tree
# with the benchmarks first. The file lies in a new directory under
# ${TMPDIR:-/tmp}; before the runs it is put out of the page cache and read
# once, so it is in memory as after a read from the disk.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-bench}
runs=${2:-11}

bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DQB_BUILD_BENCH=ON >/dev/null
make="$build/bench/search_bench"
search="$build/bench/search_once"
# Held to the given processors, with every command it starts.
if [ -n "${QB_CPUS:-}" ] && [ -z "${QB_PINNED:-}" ]; then
    QB_PINNED=1 exec taskset -c "$QB_CPUS" bash "$0" "$@"
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/qb-compare-XXXXXX")
trap 'rm -rf "$dir"' EXIT INT TERM
file="$dir/FULL.DAT"
"$make" --make "$file"
sync "$file"
dd if="$file" iflag=nocache count=0 status=none
cat "$file" > /dev/null

# Milliseconds of one run of a command, its output into OUT. (grep must not
# write to /dev/null: it then stops at the first match.)
elapsed_ms() {
    local out=$1
    shift
    local start=$EPOCHREALTIME
    "$@" > "$out"
    local end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", (e - s) * 1000 }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
grep_count() { LC_ALL=C grep -c -F -a -i -- "$1" "$2" || true; }  # no match is a result
cat_file() { cat "$1"; }

forms=$(( $(stat -c %s "$file") / 2167 ))
echo "form file: $forms forms, $(stat -c %s "$file") bytes, in $dir; $runs runs of each, medians"
[ -n "${QB_PINNED:-}" ] && echo "every command on processors $QB_CPUS"

# Start-up and end of the processes alone: both on an empty file.
: > "$dir/EMPTY.DAT"
se=() ce=()
for ((i = 0; i < runs; i++)); do
    se+=("$(elapsed_ms /dev/null "$search" "$dir/EMPTY.DAT" kunde)")
    ce+=("$(elapsed_ms /dev/null cat_file "$dir/EMPTY.DAT")")
done
printf '%-44s %7.2f ms, cat %.2f ms\n' "start-up (an empty file):" \
    "$(printf '%s\n' "${se[@]}" | median)" "$(printf '%s\n' "${ce[@]}" | median)"

compare_search() {
    local label=$1 word=$2 expected=$3
    local found lines
    found=$("$search" "$file" "$word")
    [ "$found" = "$expected" ] || { echo "search for $word found $found forms, not $expected" >&2; exit 1; }
    lines=$(grep_count "$word" "$file")
    local s=() c=() g=() rc=() rg=()
    for ((i = 0; i < runs; i++)); do
        local ts tc tg
        ts=$(elapsed_ms /dev/null "$search" "$file" "$word")  # its count was checked above
        tc=$(elapsed_ms /dev/null cat_file "$file")
        tg=$(elapsed_ms "$dir/out" grep_count "$word" "$file")
        s+=("$ts") c+=("$tc") g+=("$tg")
        rc+=("$(ratio "$ts" "$tc")") rg+=("$(ratio "$ts" "$tg")")
    done
    printf '%-44s %7.2f ms = %5.2f x cat (%.2f ms), %5.2f x grep (%.2f ms, %s lines)\n' \
        "search, word in $label (\"$word\"):" \
        "$(printf '%s\n' "${s[@]}" | median)" "$(printf '%s\n' "${rc[@]}" | median)" \
        "$(printf '%s\n' "${c[@]}" | median)" "$(printf '%s\n' "${rg[@]}" | median)" \
        "$(printf '%s\n' "${g[@]}" | median)" "$lines"
}

compare_search "no form" kundin 0
compare_search "every second form" meier $((forms / 2))
compare_search "every form" kunde "$forms"

# The deletion against cp + sync: its own script, which times both the same
# way on a file of random bytes, cp replacing an older copy as the deletion
# replaces the form file.
[ -n "${QB_SEARCH_ONLY:-}" ] || bash "$root/bench/delete_vs_cp.sh" "$build" "${TMPDIR:-/tmp}" "$runs"
