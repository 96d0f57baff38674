#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need beyond the base machine (g++, cmake,
# GoogleTest, Google Benchmark, ncurses, tmux). Packages already present are left alone; nothing
# is fetched when all are there. Run as root, or as a user who may use sudo.
set -euo pipefail

packages=(
  libclang-rt-14-dev # clang's libFuzzer and sanitizer runtimes, for the fuzz harnesses
  nlohmann-json3-dev # the JSON writer of tbexport
  libcsv-dev         # the CSV writer of tbexport (RFC 4180 quoting)
  hledger            # the tests read tbexport's journal back with both programs
  ledger             #
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
