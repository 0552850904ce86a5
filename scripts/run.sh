#!/usr/bin/env bash
# Builds quillbox and starts it from the distribution directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" run
bash "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQB_BUILD_TESTS=OFF
cd "$root/build/dist"
exec ./quillbox "$@"
