#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test Quillbox.
# Runs as root (apt-get); packages already present are left alone.
set -euo pipefail

packages=(cmake ninja-build g++ make pkg-config libncurses-dev libgtest-dev libgmock-dev tmux locales
          clang libclang-rt-14-dev)
if [ "${QB_WITH_BENCH:-0}" = 1 ]; then packages+=(libbenchmark-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]} (run this as root to install them)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
