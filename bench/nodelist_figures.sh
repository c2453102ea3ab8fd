#!/usr/bin/env bash
# Speed of the nodelist operations beside `wc -l` and `LC_ALL=C grep -c -i -F`
# on the same files, in one run:
#
#   bench/nodelist_figures.sh [path/to/nodelist_bench] [runs]
#
# Files: a generated nodelist of 39900 lines (about 3.4 MB, 850 nets) and the
# largest sample nodelist, NODELIST.362 (34904 lines, 897 nets). The benchmark
# times one build of FLOXNODE.IDX (read the whole nodelist, write the index
# file), the index file's write alone (temporary file, flush to disk, rename:
# waiting for the disk, which wc never does), 200 box-name lookups of nodes
# spread evenly over the nodelist (a full BoxTable) the start-up way, all on
# the one nodelist held open, and each opening the nodelist itself, one
# reading of the whole nodelist line by line, and one search through the
# whole nodelist that finds nothing, with 200 BoxTable entries.
# bench/figures.sh prints every speed goal of the program in one table.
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
bench=${1:-$top/build/bench/nodelist_bench}
runs=${2:-20}
batches=5
text="ZQXJ NOWHERE"
samples=${FLOX_SAMPLES:-$top/../shared/samples}

[[ -x "$bench" ]] || { echo "no benchmark program at $bench (build the target nodelist_bench)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/flox-figures.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$bench" --generate="$work/NODELIST.GEN"
: > "$work/EMPTY.TXT"
files=("$work/NODELIST.GEN")
[[ -r "$samples/nodelist/NODELIST.362" ]] && files+=("$samples/nodelist/NODELIST.362")

export LC_ALL=C  # for grep as the goal names it; wc and the benchmark do not mind

label_width=44
# shellcheck source=bench/figures_helpers.sh
source "$top/bench/figures_helpers.sh"

"$bench" --text="$text" --benchmark_format=csv --benchmark_repetitions=$batches \
  "${files[@]}" 2>/dev/null > "$work/bench.csv"

print_heading nodelist "index build <= 1.5 x wc -l, 200 box names <= 1 x reading the nodelist once,\
 search without hit <= 3 x grep" base

for f in "${files[@]}"; do
  name=$(basename "$f")
  bytes=$(stat -c %s "$f")
  wc_t=$(per_run wc -l "$f")
  grep_t=$(per_run grep -c -i -F "$text" "$f")
  build=$(flox_time "BuildIndex/$name")
  write=$(flox_time "WriteIndexFile/$name")
  read_once=$(flox_time "ReadOnce/$name")
  names=$(flox_time "BoxNames200/$name")
  each=$(flox_time "BoxNames200EachOpening/$name")
  search=$(flox_time "SearchNoHit/$name")
  [[ -n $build && -n $write && -n $read_once && -n $names && -n $each && -n $search ]] ||
    { echo "no figures for $name" >&2; continue; }
  echo "$name"
  index_rows "$bytes" "$build" "$write" "$wc_t"
  row "  200 box names / reading the nodelist once" "$bytes" "$names" "$read_once" "0 0"
  row "  200 box names / whole wc -l" "$bytes" "$names" "$wc_t" "0 0"
  row "  200 box names each opening / reading once" "$bytes" "$each" "$read_once" "0 0"
  row "  search without hit / whole grep" "$bytes" "$search" "$grep_t" "0 0"
  row "  search without hit / grep less start" "$bytes" "$search" "$grep_t" "$grep_empty"
done
