#!/usr/bin/env bash
# Times what a user runs on a full form file (32767 varied forms, 71 MB)
# against the plain commands that read or copy the same file, in the same
# run:
#   `quillbox --search=WORT FILE`, the built program, for a word in no form,
#     in every second form (the clerk) and in every form (the supplier of the
#     last component), each late in the record, so that a form is read far
#     before the word is found; against `cat FILE > /dev/null` and
#     `LC_ALL=C grep -c -F -a -i WORT FILE`;
#   deleting the middle form as the screen does it (delete_once: the whole
#     program, fed a user's keys) against `cp` and `sync` (delete_vs_cp.sh).
# Every command runs as a whole process (timed_run: wall time, and processor
# time, user + system, as the system accounts it), RUNS times, in turn with
# the commands it is set against (A B C A B C ...), so a machine that
# changes its speed during the run changes both sides of a pair. The ratios
# are taken pair by pair; the medians of the times and of the ratios are
# printed. The start-up of both, on an empty file, is printed first: it is
# in every figure.
#
#   bash bench/compare.sh [BUILD_DIR] [RUNS]
#   QB_CPUS=0,1 bash bench/compare.sh    every command on those processors
#                                        (taskset), as on a 2-core machine
#   QB_SEARCH_ONLY=1 bash bench/compare.sh   the search alone
#   QB_NO_EXPORTS=1 bash bench/compare.sh    without the exports
#
# BUILD_DIR (default build-bench) is configured and built as a Release tree
# with the benchmarks first. The file lies in a new directory under
# ${TMPDIR:-/tmp}; before the runs it is put out of the page cache and read
# once, so it is in memory as after a read from the disk.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${1:-build-bench}
runs=${2:-11}

bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DQB_BUILD_BENCH=ON >/dev/null
make="$build/bench/search_bench"
timed="$build/bench/timed_run"
program="$build/dist/quillbox"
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

# "WALL_MS CPU_MS" of one run of a command, its output into OUT. (grep
# must not write to /dev/null: it then stops at the first match.)
timed_ms() { "$timed" "$@"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0) ? a / b : 0 }'; }
# The median of field F (1 wall, 2 processor) of the lines of times.
median_of() { printf '%s\n' "${@:2}" | awk -v f="$1" '{ print $f }' | median; }

forms=$(( $(stat -c %s "$file") / 2167 ))
echo "form file: $forms forms, $(stat -c %s "$file") bytes, in $dir; $runs runs of each, medians"
[ -n "${QB_PINNED:-}" ] && echo "every command on processors $QB_CPUS"

# Start-up and end of the processes alone: both on an empty file.
: > "$dir/EMPTY.DAT"
se=() ce=()
for ((i = 0; i < runs; i++)); do
    se+=("$(timed_ms "$dir/out" "$program" --search=kunde "$dir/EMPTY.DAT")")
    ce+=("$(timed_ms /dev/null cat "$dir/EMPTY.DAT")")
done
printf '%-40s wall %6.2f ms, cpu %6.2f ms; cat wall %.2f ms, cpu %.2f ms\n' "start-up (an empty file):" \
    "$(median_of 1 "${se[@]}")" "$(median_of 2 "${se[@]}")" "$(median_of 1 "${ce[@]}")" "$(median_of 2 "${ce[@]}")"

compare_search() {
    local label=$1 word=$2 expected=$3
    local found lines
    found=$("$program" --search="$word" "$file" | wc -l) || true
    [ "$found" = "$expected" ] || { echo "the search for $word found $found forms, not $expected" >&2; exit 1; }
    lines=$(LC_ALL=C grep -c -F -a -i -- "$word" "$file" || true)
    local s=() c=() g=() rwc=() rwg=() rcc=() rcg=()
    for ((i = 0; i < runs; i++)); do
        local ts tc tg
        ts=$(timed_ms "$dir/out" "$program" --search="$word" "$file")  # its count was checked above
        tc=$(timed_ms /dev/null cat "$file")
        tg=$(LC_ALL=C "$timed" "$dir/out" grep -c -F -a -i -- "$word" "$file")
        s+=("$ts") c+=("$tc") g+=("$tg")
        rwc+=("$(ratio "${ts% *}" "${tc% *}")") rwg+=("$(ratio "${ts% *}" "${tg% *}")")
        rcc+=("$(ratio "${ts#* }" "${tc#* }")") rcg+=("$(ratio "${ts#* }" "${tg#* }")")
    done
    echo "search, word in $label (\"$word\", $expected forms; grep: $lines lines):"
    printf '  %-5s %7.2f ms = %5.2f x cat (%.2f ms), %5.2f x grep (%.2f ms)\n' \
        wall "$(median_of 1 "${s[@]}")" "$(printf '%s\n' "${rwc[@]}" | median)" "$(median_of 1 "${c[@]}")" \
        "$(printf '%s\n' "${rwg[@]}" | median)" "$(median_of 1 "${g[@]}")"
    printf '  %-5s %7.2f ms = %5.2f x cat (%.2f ms), %5.2f x grep (%.2f ms)\n' \
        cpu "$(median_of 2 "${s[@]}")" "$(printf '%s\n' "${rcc[@]}" | median)" "$(median_of 2 "${c[@]}")" \
        "$(printf '%s\n' "${rcg[@]}" | median)" "$(median_of 2 "${g[@]}")"
}

compare_search "no form" zentrale 0
compare_search "every second form" meier $((forms / 2))
compare_search "every form" lager "$forms"

[ -n "${QB_SEARCH_ONLY:-}" ] && exit 0

# The deletion against cp + sync: its own script, which times both the same
# way on a file of random bytes, cp replacing an older copy as the deletion
# replaces the form file.
bash "$root/bench/delete_vs_cp.sh" "$build" "${TMPDIR:-/tmp}" "$runs"

# --- The exports against the plain commands: bench/compare_exports.sh, where
# it exists (QB_NO_EXPORTS=1 leaves them out).
if [ -z "${QB_NO_EXPORTS:-}" ] && [ -f "$here/compare_exports.sh" ]; then
    bash "$here/compare_exports.sh" "$build" "$runs"
fi
