#!/usr/bin/env bash
# Builds the fuzz harnesses (fuzz/, clang with libFuzzer) in their own build
# directory and runs each for a short time; fails when one finds a crash.
#   scripts/fuzz.sh [build-dir] [seconds per harness]
# QB_WERROR=ON in the environment makes a compiler warning fail the build.
# Needs clang and libFuzzer's runtime (scripts/install-deps.sh test installs
# both).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-fuzz}
mkdir -p "$build" && build=$(cd "$build" && pwd)  # the runs below start inside it
seconds=${2:-20}
cxx=${CXX_FUZZ:-$(command -v clang++)}

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug \
      -DQB_WERROR="${QB_WERROR:-OFF}" >/dev/null
harnesses=(listfile resourcefile notesfile picture memo helpfile input formrecord history)
ninja -C "$build" "${harnesses[@]/#/fuzz_}"

status=0
for harness in "${harnesses[@]}"; do
  corpus="$build/corpus/$harness"
  mkdir -p "$corpus"
  echo "== fuzz_$harness for ${seconds}s"
  if ! (cd "$build" && "./fuzz_$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
          -print_final_stats=1 "$corpus" "$root/fuzz/seeds/$harness"); then
    echo "fuzz_$harness found a failure (the input is in $build)" >&2
    status=1
  fi
done
exit $status
