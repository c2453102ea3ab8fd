#!/usr/bin/env bash
# Installs the Debian packages FLOX needs, if missing.
#   install-deps.sh build   what building the program needs (the demo command)
#   install-deps.sh test    that and what the tests, benchmarks and fuzz run need
set -euo pipefail
build=(cmake ninja-build g++ libncurses-dev libarchive-dev)
test=(libgtest-dev libbenchmark-dev tmux procps util-linux clang binkd man-db zsh zip p7zip-full jlha-utils gzip tar)
case ${1:-test} in
  build) packages=("${build[@]}") ;;
  test) packages=("${build[@]}" "${test[@]}") ;;
  *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
