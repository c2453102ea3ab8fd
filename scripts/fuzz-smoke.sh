#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a bounded time on its seed corpus. Any finding fails the run.
# FUZZ_SECONDS sets the time per target (default: about a minute in all).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$top/build-fuzz
CC=clang CXX=clang++ cmake -S "$top" -B "$dir" -G Ninja -DFLOX_FUZZ=ON -DFLOX_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" --target fuzz_all -j "$(nproc)"
mapfile -t targets < <(find "$top" -path "$top/build*" -prune -o -name '*_fuzz.cpp' -print | sort)
((${#targets[@]})) || { echo "no fuzz targets"; exit 0; }
per=${FUZZ_SECONDS:-$(( 60 / ${#targets[@]} > 5 ? 60 / ${#targets[@]} : 5 ))}
for src in "${targets[@]}"; do
  name=$(basename "$src" .cpp)
  bin=$(find "$dir" -type f -name "$name" -perm -u+x | head -n 1)
  seeds=$(dirname "$src")/fuzz_seeds/${name%_fuzz}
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
