#!/usr/bin/env bash
# A save (F2) of one form on an sshfs share against `cp` of a file of one
# form's size (2167 bytes) to the same share, pair by pair (F2, cp, F2,
# cp, ...), in one process that times both (bench/share_save.cpp). The
# share is a local sshd mounted with sshfs (tests/shares/shares.sh), so the
# figures hold the round trips of the protocol, not a network's latency;
# the same on the Samba share (smbnetfs) follows.
#
#   bash bench/share_save_vs_cp.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR (default build-bench) is configured and built as a Release tree
# with the benchmarks first. The form file is the distribution's sample
# file (10 forms); form 5 is saved. Goal: F2 at most 3x cp.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-bench}
runs=${2:-31}

bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DQB_BUILD_BENCH=ON >/dev/null
source "$root/tests/shares/shares.sh"
dir=$(mktemp -d "${TMPDIR:-/tmp}/qb-share-save-XXXXXX")
trap 'shares_down "$dir/shares"; rm -rf "$dir"' EXIT
trap 'exit 130' INT TERM
shares_up "$dir/shares" || { echo "share_save_vs_cp.sh: $SHARES_ERROR" >&2; exit 1; }
eval "$(shares_paths "$dir/shares")"

head -c 2167 /dev/urandom >"$dir/one-form"
for kind in sshfs smb; do
    if [ $kind = sshfs ]; then share=$SSH_A; else share=$SMB_A; fi
    cp "$build/dist/QUILB.DAT" "$share/QUILB.DAT"
    echo "== $kind ($share)"
    "$build/bench/share_save" "$share/QUILB.DAT" 5 "$runs" "$dir/one-form" "$share/ONE.DAT"
done
