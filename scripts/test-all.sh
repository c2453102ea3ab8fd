#!/usr/bin/env bash
# Checks the layering of the folders, installs what is missing, builds, and
# runs every test: the unit and end-to-end tests on the normal build, then all
# of them again on a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# then the fuzz targets for a bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
echo "== layering"
"$top/scripts/check-layering.sh"
"$top/scripts/install-deps.sh" test

echo "== build"
"$top/scripts/build.sh" "$top/build" -DFLOX_TESTS=ON
echo "== tests"
ctest --test-dir "$top/build" --output-on-failure -j 2

echo "== sanitizer build"
"$top/scripts/build.sh" "$top/build-sanitize" -DFLOX_TESTS=ON -DFLOX_SANITIZE=ON -DFLOX_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug
echo "== tests under sanitizers"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
  ctest --test-dir "$top/build-sanitize" --output-on-failure -j 2

if [[ -x "$top/scripts/fuzz-smoke.sh" ]]; then
  echo "== fuzzing"
  "$top/scripts/fuzz-smoke.sh"
fi
echo "== all tests passed"
