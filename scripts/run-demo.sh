#!/usr/bin/env bash
# Installs what is missing, builds, and starts FLOX on a fresh copy of the
# demo setup in demo-run/ (an existing demo-run/ is replaced).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" build
cmake -S "$top" -B "$top/build" -G Ninja >/dev/null
cmake --build "$top/build" --target flox -j "$(nproc)"
rm -rf "$top/demo-run"
mkdir -p "$top/demo-run"
cp -r "$top/demo/." "$top/demo-run/"
cp "$top/build/shell/flox" "$top/demo-run/flox"
cd "$top/demo-run"
exec ./flox
