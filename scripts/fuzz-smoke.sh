#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a bounded time on its seed corpus. Any finding fails the run.
# FUZZ_SECONDS sets the time per target (default: about a minute in all).
set -euo pipefail
source "$(dirname "$0")/fuzz-common.sh"
fuzz_build
((${#fuzz_sources[@]})) || { echo "no fuzz targets"; exit 0; }
per=${FUZZ_SECONDS:-$(( 60 / ${#fuzz_sources[@]} > 5 ? 60 / ${#fuzz_sources[@]} : 5 ))}
for src in "${fuzz_sources[@]}"; do
  name=$(basename "$src" .cpp)
  bin=$(fuzz_binary "$src")
  seeds=$(fuzz_seeds "$src")
  work=$(mktemp -d)
  [[ -d "$seeds" ]] && cp -r "$seeds/." "$work/"
  echo "-- $name (${per}s)"
  if ! ( cd "$work" && "$bin" -max_total_time="$per" -timeout=10 -rss_limit_mb=2048 \
         -print_final_stats=0 "$work" > "$work.log" 2>&1 ); then
    tail -n 60 "$work.log"
    echo "finding in $name (input kept in $work)"
    exit 1
  fi
  grep -E '^Done' "$work.log" || true
  rm -f "$work.log"
  rm -rf "$work"
done
