#!/bin/sh
# Deleting a form from a full form file (32767 forms, 71 MB) against `cp` of
# the same file followed by `sync` of the copy, in the same run, on the same
# filesystem, both timed the same way: as whole commands, alternating, each
# on a file whose pages are in the cache and with no dirty pages of an
# earlier step left to flush. The deletion writes the whole file again
# (the kernel copies the two unchanged ranges), pushes it to the medium,
# renames it over the old one (whose blocks the filesystem then frees) and
# pushes the directory; so `cp` replaces an older copy too: its removal is
# timed with it, as the old form file's is with the deletion.
#
# The file holds random bytes, so no filesystem can make either side cheap
# by finding zeros; the ratio printed is the median deletion over the
# median cp + sync (the goal: at most 1.0).
#
# Usage: bench/delete_vs_cp.sh [build-dir] [work-dir] [runs]
# The build directory must have been configured with -DQB_BUILD_BENCH=ON.
set -eu

build=${1:-build}
work=$(mktemp -d "${2:-/tmp}/qb-delete-vs-cp-XXXXXX")
runs=${3:-7}
trap 'rm -rf "$work"' EXIT INT TERM

delete="$build/bench/delete_once"
[ -x "$delete" ] || { echo "no $delete: configure with -DQB_BUILD_BENCH=ON and build delete_once" >&2; exit 1; }

forms=32767
pristine="$work/pristine"
head -c $((forms * 2167)) /dev/urandom > "$pristine"
sync

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: > "$work/delete.ms"
: > "$work/cp.ms"
i=0
while [ $i -lt $runs ]; do
    # The form file to delete from, written and on the medium beforehand.
    cp "$pristine" "$work/VOLL.DAT"
    sync
    cat "$work/VOLL.DAT" > /dev/null
    t0=$(now); "$delete" "$work/VOLL.DAT" $((forms / 2)); t1=$(now)
    echo $(( (t1 - t0) / 1000 )) | awk '{ print $1 / 1000 }' >> "$work/delete.ms"
    rm -f "$work/VOLL.DAT"
    sync

    cp "$pristine" "$work/copy"
    sync
    cat "$pristine" > /dev/null
    t0=$(now); rm -f "$work/copy"; cp "$pristine" "$work/copy"; sync "$work/copy"; t1=$(now)
    echo $(( (t1 - t0) / 1000 )) | awk '{ print $1 / 1000 }' >> "$work/cp.ms"
    rm -f "$work/copy"
    sync
    i=$((i + 1))
done

d=$(median < "$work/delete.ms")
c=$(median < "$work/cp.ms")
echo "form file: $forms forms, $((forms * 2167)) bytes, in $work ($(stat -f -c %T "$work"))"
echo "delete one form (rewrite, fsync, rename, fsync of the directory): ${d} ms (median of $runs)"
echo "cp of the file over an older copy and sync of the copy:           ${c} ms (median of $runs)"
echo "ratio delete / (cp + sync): $(echo "$d $c" | awk '{ printf "%.2f", $1 / $2 }')"
