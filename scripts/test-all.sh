#!/usr/bin/env bash
# Checks the layering of the folders, installs what is missing, builds, and
# runs every test: the unit and end-to-end tests on the normal build, then all
# of them again on a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# then the fuzz targets for a bounded time. The last line counts the tests
# skipped because the shared samples beside the project are missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
echo "== layering"
"$top/scripts/check-layering.sh"
"$top/scripts/check-layering-test.sh"
"$top/scripts/install-deps.sh" test

echo "== build"
"$top/scripts/build.sh" "$top/build" -DFLOX_TESTS=ON
# A test that needs ../shared/samples and finds none is skipped with its
# reason (FLOX_REQUIRE_SAMPLES=1, as .ci/run sets it, makes it fail instead);
# the output of each run is kept (as JUnit XML) to count those skips.
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
sample_skips() { grep -c "the shared samples are missing" "$1" || true; }

echo "== tests"
ctest --test-dir "$top/build" --output-on-failure -j 2 --output-junit "$logs/tests.xml"

echo "== sanitizer build"
"$top/scripts/build.sh" "$top/build-sanitize" -DFLOX_TESTS=ON -DFLOX_SANITIZE=ON -DFLOX_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug
echo "== tests under sanitizers"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
  ctest --test-dir "$top/build-sanitize" --output-on-failure -j 2 --output-junit "$logs/sanitize.xml"

if [[ -x "$top/scripts/fuzz-smoke.sh" ]]; then
  echo "== fuzzing"
  "$top/scripts/fuzz-smoke.sh"
fi
echo "== all tests passed"
echo "== skipped for lack of the shared samples (../shared/samples):" \
  "$(sample_skips "$logs/tests.xml") tests, under sanitizers $(sample_skips "$logs/sanitize.xml")"
