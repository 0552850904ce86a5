#!/usr/bin/env bash
# Builds everything (the benchmarks too) and runs every test twice: a
# normal build, then a build with AddressSanitizer and
# UndefinedBehaviorSanitizer; then the tests of the code with threads under
# ThreadSanitizer. A compiler warning fails the build (QB_WERROR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
QB_WITH_BENCH=1 bash "$root/scripts/install-deps.sh" test
jobs=$(nproc 2>/dev/null || echo 2)

# The benchmarks are built with the rest, so they keep building; they are
# run by hand (bench/compare.sh).
bash "$root/scripts/build.sh" "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQB_WERROR=ON -DQB_BUILD_BENCH=ON
ctest --test-dir "$root/build-test" --output-on-failure -j "$jobs"

bash "$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DQB_SANITIZE=ON -DQB_WERROR=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

# The code that runs threads (the scan behind the search, the duplicate
# serial number check and the command-line search) under ThreadSanitizer:
# a tree that builds only those tests (unoptimised: GCC's optimiser warns of
# values it cannot follow through the instrumented code).
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQB_TSAN=ON -DQB_WERROR=ON >/dev/null
cmake --build "$root/build-tsan" -j "$jobs" --target output_tests cli_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" \
  --no-tests=error -R '^(SearchScanTest|SearchTest|DuplicateSerialsTest|SerialCheckTest|CliSearch)\.'

# The readers of stored data under a short fuzzing run (clang, libFuzzer).
QB_WERROR=ON bash "$root/scripts/fuzz.sh" "$root/build-fuzz" 10
