#!/usr/bin/env bash
# The unit tests on a clone alone, without ../shared/samples beside it: every
# test that needs the samples reports itself skipped with the reason and its
# test program passes; with FLOX_REQUIRE_SAMPLES=1 (as CI runs) the same tests
# fail. (The tests are found in the sources as those that end without the
# samples; the source tree is copied so that no ../shared lies beside it.)
source "$(dirname "$0")/harness.sh" "$1"

BUILD=${FLOX_BUILD_DIR:-$(dirname "$(dirname "$E2E_BIN")")}
CLONE=$E2E_ROOT/clone/flox
REASON="the shared samples are missing"
mkdir -p "$CLONE"
tar -C "$E2E_SOURCE" --exclude='./build*' --exclude=./.git --exclude=./demo-run \
  --exclude=./fuzz-corpus -cf - . | tar -C "$CLONE" -xf - || e2e_fail "cannot copy the sources"
[[ ! -e "$CLONE/../shared" ]] || e2e_fail "the copy has a ../shared"

# Suite.Name of every test whose body ends without the samples, by folder.
declare -A tests
total=0
while IFS= read -r file; do
  folder=$(basename "$(dirname "$file")")
  name=
  while IFS= read -r line; do
    if [[ $line =~ ^TEST(_F)?\(([A-Za-z0-9_]+),\ *([A-Za-z0-9_]+)\) ]]; then
      name=${BASH_REMATCH[2]}.${BASH_REMATCH[3]}
    elif [[ $line == *END_WITHOUT_SAMPLES* && -n $name ]]; then
      tests[$folder]+="${tests[$folder]:+:}$name"
      total=$((total + 1))
      name=
    fi
  done < "$file"
done < <(grep -rl --include='*_test.cpp' END_WITHOUT_SAMPLES "$CLONE")
((total >= 8)) || e2e_fail "found only $total tests that need the samples"

for folder in "${!tests[@]}"; do
  program=$BUILD/$folder/${folder}_tests
  [[ -x "$program" ]] || e2e_fail "no test program $program"
  filter=${tests[$folder]}
  count=$(tr ':' '\n' <<< "$filter" | wc -l)

  # Skipped, with the reason, and the program passes.
  FLOX_SOURCE_DIR=$CLONE env -u FLOX_REQUIRE_SAMPLES "$program" --gtest_filter="$filter" \
    > "$E2E_STATE/out" 2>&1 || e2e_fail "$folder: failed without the samples: $(tail -20 "$E2E_STATE/out")"
  grep -q "^\[  SKIPPED \] $count tests\?, listed below" "$E2E_STATE/out" ||
    e2e_fail "$folder: not $count tests skipped: $(tail -20 "$E2E_STATE/out")"
  [[ $(grep -c "$REASON" "$E2E_STATE/out") == "$count" ]] ||
    e2e_fail "$folder: the skips do not give the reason: $(tail -20 "$E2E_STATE/out")"

  # Required: the same tests fail.
  FLOX_SOURCE_DIR=$CLONE FLOX_REQUIRE_SAMPLES=1 "$program" --gtest_filter="$filter" \
    > "$E2E_STATE/out" 2>&1 && e2e_fail "$folder: passed without the samples that were required"
  grep -q "^\[  FAILED  \] $count tests\?, listed below" "$E2E_STATE/out" ||
    e2e_fail "$folder: not $count tests failed: $(tail -20 "$E2E_STATE/out")"
done
echo "tests that need the samples: $total"
e2e_pass
