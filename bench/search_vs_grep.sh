#!/usr/bin/env bash
# Times the program's search over a full 32767-form file against
# `grep -c -F -i` on the same file, in the same run: each command several
# times, alternating, after one read that puts the file in the page cache;
# prints every time and the medians in milliseconds.
#
#   bench/search_vs_grep.sh [BUILD_DIR] [RUNS] [TEXT]
#
# BUILD_DIR is a build with -DQB_BUILD_BENCH=ON (preferably Release);
# it defaults to ./build. The search counts forms that hold TEXT, grep
# counts lines (the file is binary); both read all 71 MB.
set -euo pipefail

build=${1:-build}
runs=${2:-9}
text=${3:-meier}
tool="$build/bench/search_bench"
[[ -x "$tool" ]] || { echo "no $tool: build with -DQB_BUILD_BENCH=ON" >&2; exit 1; }

dir=$(mktemp -d /tmp/qb-search-vs-grep-XXXXXX)
trap 'rm -rf "$dir"' EXIT
file="$dir/FULL.DAT"
"$tool" --make "$file"
cat "$file" > /dev/null

# Milliseconds one run of the command takes; its output goes to $dir/out.
elapsed_ms() {
    local start end
    start=$(date +%s%N)
    "$@" > "$dir/out"
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

search_times=() grep_times=()
for ((i = 0; i < runs; i++)); do
    search_times+=("$(elapsed_ms "$tool" --count "$file" "$text")")
    found=$(cat "$dir/out")
    # grep -c exits 1 when nothing matches; that is a result, not a failure.
    grep_times+=("$(elapsed_ms sh -c 'grep -c -F -i -- "$1" "$2" || true' grep "$text" "$file")")
    lines=$(cat "$dir/out")
done

echo "file: $(stat -c %s "$file") bytes, 32767 forms; text: \"$text\""
echo "search: ${search_times[*]} ms; forms found: $found"
echo "grep:   ${grep_times[*]} ms; lines counted: $lines"
echo "median search: $(printf '%s\n' "${search_times[@]}" | median) ms"
echo "median grep:   $(printf '%s\n' "${grep_times[@]}" | median) ms"
