#!/usr/bin/env bash
# Checks the layout of the sources, builds everything (the benchmarks too)
# and runs every test twice: a normal build, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer; then the tests of the
# code with threads under ThreadSanitizer. A compiler warning fails the
# build (QB_WERROR), a line out of the .clang-format layout the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
QB_WITH_BENCH=1 bash "$root/scripts/install-deps.sh" test
jobs=$(nproc 2>/dev/null || echo 2)

# The sources keep the layout of .clang-format (format a change with
# `git clang-format`): every tracked C++ file, or every one in the tree
# outside a git checkout.
format_dirs=(platform quillbox installer tools tests bench fuzz)
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$root" ls-files -z -- "${format_dirs[@]}" | grep -z -E '\.(cpp|h)$' |
    (cd "$root" && xargs -0 -r clang-format --dry-run -Werror)
else
  (cd "$root" && find "${format_dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -r clang-format --dry-run -Werror)
fi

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
cmake --build "$root/build-tsan" -j "$jobs" --target store_tests output_tests cli_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" \
  --no-tests=error -R '^(SearchScanTest|SearchTest|DuplicateSerialsTest|SerialCheckTest|CliSearch)\.'

# The readers of stored data under a short fuzzing run (clang, libFuzzer).
QB_WERROR=ON bash "$root/scripts/fuzz.sh" "$root/build-fuzz" 10
