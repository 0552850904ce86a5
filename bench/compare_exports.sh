#!/usr/bin/env bash
# Times the exports of a full form file (32767 forms, 71 MB, the
# distribution's sample forms over and over) as the whole commands a user
# runs, against the plain commands that move the same data, in one run:
#   quillbox --export=csv, --export=json, --export=xlsx (output to a file),
#   cat FILE (reading the form file),
#   sqlite3 with the CSV export as a table: .mode csv and .mode json
#   writing it out, .import --csv reading it in.
# Each command runs RUNS times, all of them in turn (A B C ... A B C ...),
# so a machine that changes its speed during the run changes every side;
# the medians of wall and CPU (user + system) time are printed, and the
# ratios to the CSV export taken run by run.
#
#   bash bench/compare_exports.sh [BUILD_DIR] [RUNS]
#   QB_CPUS=0,1 bash bench/compare_exports.sh   every command on those processors
#
# BUILD_DIR (default build-bench) is configured and built as a Release tree
# with the benchmarks first.
set -euo pipefail
trap 'echo "compare_exports.sh: line $LINENO failed" >&2' ERR
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-bench}
runs=${2:-7}

bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DQB_BUILD_BENCH=ON >/dev/null
program="$build/dist/quillbox"
sample="$build/dist/QUILB.DAT"
command -v sqlite3 > /dev/null || { echo "sqlite3 is missing (QB_WITH_BENCH=1 scripts/install-deps.sh)" >&2; exit 1; }
if [ -n "${QB_CPUS:-}" ] && [ -z "${QB_PINNED:-}" ]; then
    QB_PINNED=1 exec taskset -c "$QB_CPUS" bash "$0" "$@"
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/qb-exports-XXXXXX")
trap 'rm -rf "$dir"' EXIT INT TERM
file="$dir/FULL.DAT"
per=$(( $(stat -c %s "$sample") / 2167 ))
for ((i = 0; i < 32767 / per; i++)); do cat "$sample"; done > "$file"
head -c $(( (32767 % per) * 2167 )) "$sample" >> "$file"
"$program" --export=csv "$file" > "$dir/forms.csv"
sqlite3 "$dir/forms.db" ".import --csv $dir/forms.csv forms"
cat "$file" > /dev/null

# "wall cpu" in milliseconds of one run of a command, its output into OUT.
timed() {
    local out=$1 TIMEFORMAT='%R %U %S' t
    shift
    t=$( { time "$@" > "$out"; } 2>&1 )
    awk -v t="$t" 'BEGIN { split(t, v, " "); printf "%.1f %.1f\n", v[1] * 1000, (v[2] + v[3]) * 1000 }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

names=(csv json xlsx cat sqlite-csv sqlite-json sqlite-import)
run_one() {
    case $1 in
        csv) timed "$dir/out" "$program" --export=csv "$file" ;;
        json) timed "$dir/out" "$program" --export=json "$file" ;;
        xlsx) timed /dev/null "$program" --export=xlsx --output="$dir/out.xlsx" "$file" ;;
        cat) timed "$dir/out" cat "$file" ;;
        sqlite-csv) timed "$dir/out" sqlite3 "$dir/forms.db" ".mode csv" ".headers on" "select * from forms" ;;
        sqlite-json) timed "$dir/out" sqlite3 "$dir/forms.db" ".mode json" "select * from forms" ;;
        sqlite-import) rm -f "$dir/in.db"; timed /dev/null sqlite3 "$dir/in.db" ".import --csv $dir/forms.csv forms" ;;
    esac
}

declare -A wall cpu ratio
for ((i = 0; i < runs; i++)); do
    declare -A this=()
    for name in "${names[@]}"; do
        read -r w c < <(run_one "$name")
        wall[$name]+="$w "
        cpu[$name]+="$c "
        this[$name]=$w
    done
    for name in "${names[@]}"; do
        ratio[$name]+="$(awk -v a="${this[$name]}" -v b="${this[csv]}" 'BEGIN { printf "%.3f", a / b }') "
    done
done

echo "form file: $(( $(stat -c %s "$file") / 2167 )) forms, $(stat -c %s "$file") bytes; CSV export $(stat -c %s "$dir/forms.csv") bytes; $runs runs each, medians"
[ -n "${QB_PINNED:-}" ] && echo "every command on processors $QB_CPUS"
for name in "${names[@]}"; do
    printf '%-16s wall %8.1f ms   cpu %8.1f ms   %6.2f x the CSV export\n' "$name" \
        "$(tr ' ' '\n' <<< "${wall[$name]}" | grep . | median)" \
        "$(tr ' ' '\n' <<< "${cpu[$name]}" | grep . | median)" \
        "$(tr ' ' '\n' <<< "${ratio[$name]}" | grep . | median)"
done
