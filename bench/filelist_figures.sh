#!/usr/bin/env bash
# Speed of the filelist page index and search beside `wc -l` and
# `LC_ALL=C grep -c -i -F` on the same files, in one run:
#
#   bench/filelist_figures.sh [path/to/filelist_bench] [runs]
#
# Files: a generated list of 39950 lines (about 3 MB) and the sample filelists
# of 500 KB or more. The benchmark times one index build (read the whole list,
# write the index file), the index file's write alone (temporary file, flush
# to disk, rename: waiting for the disk, which wc never does), and one search
# through the whole list that finds nothing.
#
# wc and grep are timed in 5 batches of `runs` runs each (default 20) by perf
# stat where it works, else by the shell, and count the best batch; the
# benchmarks count the best of 5 repetitions.
# Each tool is shown twice: its whole run, and its run less the same tool on
# an empty file (that is, without starting the process). Wall-clock ("real")
# and processor time ("cpu") are shown side by side; on a busy machine the
# processor time is the steadier figure.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$top/build/bench/filelist_bench}
runs=${2:-20}
batches=5
text="ZQXJ NOWHERE"
samples=${FLOX_SAMPLES:-$top/../shared/samples/filelists}

[[ -x "$bench" ]] || { echo "no benchmark program at $bench (build the target filelist_bench)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/flox-figures.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$bench" --generate="$work/GEN39950.TXT"
: > "$work/EMPTY.TXT"
files=("$work/GEN39950.TXT")
if [[ -d "$samples" ]]; then
  while IFS= read -r f; do files+=("$f"); done < <(find "$samples" -maxdepth 1 -type f -size +499k | sort)
fi

export LC_ALL=C  # for grep as the goal names it; wc and the benchmark do not mind

label_width=42
# shellcheck source=bench/figures_helpers.sh
source "$top/bench/figures_helpers.sh"

FLOX_SAMPLES="$samples" "$bench" --text="$text" --benchmark_format=csv \
  --benchmark_repetitions=$batches "${files[@]}" 2>/dev/null > "$work/bench.csv"

print_heading filelist "index build <= 1.5 x wc -l, search without hit <= 2 x grep" tool

for f in "${files[@]}"; do
  name=$(basename "$f")
  bytes=$(stat -c %s "$f")
  wc_t=$(per_run wc -l "$f")
  grep_t=$(per_run grep -c -i -F "$text" "$f")
  build=$(flox_time "BuildIndex/$name")
  write=$(flox_time "WriteIndexFile/$name")
  search=$(flox_time "SearchNoHit/$name")
  [[ -n $build && -n $write && -n $search ]] || { echo "no figures for $name" >&2; continue; }
  echo "$name"
  index_rows "$bytes" "$build" "$write" "$wc_t"
  row "  search without hit / whole grep" "$bytes" "$search" "$grep_t" "0 0"
  row "  search without hit / grep less start" "$bytes" "$search" "$grep_t" "$grep_empty"
done
