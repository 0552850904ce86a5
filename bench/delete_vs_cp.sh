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
# The deletion is the screen's: delete_once runs the whole program, fed
# the keys a user types (the menu, the number, Enter, "Ja"). Each side is
# timed by timed_run: wall time and processor time (user + system).
#
# The file holds random bytes, so no filesystem can make either side cheap
# by finding zeros; the ratios printed are the median deletion over the
# median cp + sync (the goal for the wall time: at most 1.0).
#
# Usage: bench/delete_vs_cp.sh [build-dir] [work-dir] [runs]
# The build directory must have been configured with -DQB_BUILD_BENCH=ON.
set -eu

build=${1:-build}
work=$(mktemp -d "${2:-/tmp}/qb-delete-vs-cp-XXXXXX")
runs=${3:-7}
trap 'rm -rf "$work"' EXIT INT TERM

delete="$build/bench/delete_once"
timed="$build/bench/timed_run"
[ -x "$delete" ] && [ -x "$timed" ] ||
    { echo "no $delete or $timed: configure with -DQB_BUILD_BENCH=ON and build both" >&2; exit 1; }

forms=32767
pristine="$work/pristine"
head -c $((forms * 2167)) /dev/urandom > "$pristine"
sync

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: > "$work/delete.ms"
: > "$work/cp.ms"
i=0
while [ $i -lt $runs ]; do
    # The form file to delete from, written and on the medium beforehand.
    cp "$pristine" "$work/VOLL.DAT"
    sync
    cat "$work/VOLL.DAT" > /dev/null
    "$timed" /dev/null "$delete" "$work/VOLL.DAT" $((forms / 2)) >> "$work/delete.ms"
    rm -f "$work/VOLL.DAT"
    sync

    cp "$pristine" "$work/copy"
    sync
    cat "$pristine" > /dev/null
    "$timed" /dev/null sh -c 'rm -f "$2" && cp "$1" "$2" && sync "$2"' sh "$pristine" "$work/copy" >> "$work/cp.ms"
    rm -f "$work/copy"
    sync
    i=$((i + 1))
done

# Field 1 of each line is the wall time, field 2 the processor time.
d=$(awk '{ print $1 }' "$work/delete.ms" | median)
c=$(awk '{ print $1 }' "$work/cp.ms" | median)
dc=$(awk '{ print $2 }' "$work/delete.ms" | median)
cc=$(awk '{ print $2 }' "$work/cp.ms" | median)
echo "form file: $forms forms, $((forms * 2167)) bytes, in $work ($(stat -f -c %T "$work"))"
echo "delete one form on the screen (rewrite, fsync, rename, fsync of the directory):"
echo "    wall ${d} ms, cpu ${dc} ms (medians of $runs)"
echo "cp of the file over an older copy and sync of the copy:"
echo "    wall ${c} ms, cpu ${cc} ms"
echo "ratio delete / (cp + sync): wall $(echo "$d $c" | awk '{ printf "%.2f", $1 / $2 }'), cpu $(echo "$dc $cc" | awk '{ printf "%.2f", $1 / $2 }')"
