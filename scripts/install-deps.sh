#!/usr/bin/env bash
# Installs what a fresh Debian machine (12 or later) lacks for Quillbox:
#   scripts/install-deps.sh run    building and running the program
#   scripts/install-deps.sh test   that, and the tests and fuzz harnesses (default)
# QB_WITH_BENCH=1 adds the benchmark library. Runs as root (apt-get);
# packages already present are left alone.
set -euo pipefail
purpose=${1:-test}

run_packages=(cmake ninja-build g++ pkg-config libncurses-dev libxlsxwriter-dev)
# nlohmann-json: the tests read the JSON export back with it; unzip: they
# read the spreadsheet export back.
test_packages=(make nlohmann-json3-dev unzip libgtest-dev libgmock-dev tmux screen locales clang)

# The test command checks the layout of the sources with Debian's clang-format.
test_packages+=(clang-format)

case "$purpose" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
# sqlite3: bench/compare_exports.sh sets the exports beside its own.
if [ "${QB_WITH_BENCH:-0}" = 1 ]; then packages+=(libbenchmark-dev sqlite3); fi

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]} (run this as root to install them)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing "${packages[@]}"

# libFuzzer's runtime comes in a package named after clang's major version
# (libclang-rt-14-dev with Debian 12's clang 14); take the one that matches
# the clang now installed.
if [ "$purpose" = test ]; then
  clang_major=$(clang -dumpversion | cut -d. -f1)
  install_missing "libclang-rt-${clang_major}-dev"
fi

# The terminal test in a one-byte locale needs de_DE.ISO-8859-1, which a
# fresh machine has the sources for (package locales) but has not built.
if [ "$purpose" = test ] && ! locale -a 2>/dev/null | grep -qix 'de_DE.iso88591'; then
  if [ "$(id -u)" -eq 0 ]; then
    localedef -i de_DE -f ISO-8859-1 de_DE.ISO-8859-1
  else
    echo "Locale de_DE.ISO-8859-1 missing (run this as root to build it); its test is skipped" >&2
  fi
fi
