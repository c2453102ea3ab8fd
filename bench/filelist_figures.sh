#!/usr/bin/env bash
# Speed of the filelist page index and search beside `wc -l` and
# `LC_ALL=C grep -c -i -F` on the same files, in one run:
#
#   bench/filelist_figures.sh [path/to/filelist_bench] [repeats]
#
# Files: a generated list of 39950 lines (about 3 MB) and the sample filelists
# of 500 KB or more. The benchmark gives the time of one index build (read the
# whole list, write the index file) and of one search through the whole list
# that finds nothing, and the index file's write alone (temporary file, flush
# to disk, rename), the part of a build's wall-clock time that is waiting for
# the disk. wc and grep are run `repeats` times (default 30) each;
# their time per run includes starting the process, so the table also shows
# the time of starting an empty process (/bin/true) and the ratios against
# wc and grep less that start. Wall-clock time ("real") and processor time
# ("cpu", user + system) are shown side by side; on a busy machine the
# processor time is the steadier figure.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$top/build/bench/filelist_bench}
repeats=${2:-30}
text="ZQXJ NOWHERE"
samples=${FLOX_SAMPLES:-$top/../shared/samples/filelists}

[[ -x "$bench" ]] || { echo "no benchmark program at $bench (build the target filelist_bench)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/flox-figures.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$bench" --generate="$work/GEN39950.TXT"
files=("$work/GEN39950.TXT")
if [[ -d "$samples" ]]; then
  while IFS= read -r f; do files+=("$f"); done < <(find "$samples" -maxdepth 1 -type f -size +499k | sort)
fi

# grep as the goal names it, started directly (no `env` in between).
grep_count() { LC_ALL=C grep -c -i -F "$text" "$1"; }

# Time of `repeats` runs of a command, per run, in ms: "real cpu".
per_run() {
  local TIMEFORMAT='%R %U %S' out
  out=$({ time (for ((i = 0; i < repeats; i++)); do "$@" >/dev/null; done); } 2>&1)
  awk -v n="$repeats" '{ printf "%.3f %.3f", $1 * 1000 / n, ($2 + $3) * 1000 / n }' <<<"$out"
}

FLOX_SAMPLES="$samples" "$bench" --text="$text" --benchmark_format=csv "${files[@]}" \
  2>/dev/null > "$work/bench.csv"

start=$(per_run /bin/true)
echo "filelist figures: $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "times in ms per run; process start (/bin/true): real ${start% *}, cpu ${start#* }"
echo "ratios: flox / tool, and flox / (tool less process start); goals: index <= 1.5 x wc -l, search <= 2 x grep"
printf '\n%-34s %8s | %7s %7s | %7s %7s | %6s %6s | %6s %6s\n' \
  file bytes flox-r flox-c tool-r tool-c r/tool c/tool r/net c/net
for f in "${files[@]}"; do
  name=$(basename "$f")
  bytes=$(stat -c %s "$f")
  wc_t=$(per_run wc -l "$f")
  grep_t=$(per_run grep_count "$f")
  for kind in BuildIndex WriteIndexFile SearchNoHit; do
    # Columns of the benchmark's CSV: name, iterations, real_time, cpu_time, time_unit, ...
    flox=$(awk -F, -v n="\"$kind/$name/real_time\"" '$1 == n { print $3, $4 }' "$work/bench.csv")
    [[ -n "$flox" ]] || { echo "no figure for $kind/$name" >&2; continue; }
    case $kind in
      BuildIndex) tool=$wc_t label="index vs wc -l" ;;
      WriteIndexFile) tool=$wc_t label="(its file write)" ;;
      *) tool=$grep_t label="search vs grep" ;;
    esac
    read -r fr fc <<<"$flox"
    read -r tr tc <<<"$tool"
    read -r sr sc <<<"$start"
    awk -v name="${name:0:19} $label" -v b="$bytes" -v fr="$fr" -v fc="$fc" -v tr="$tr" -v tc="$tc" \
        -v sr="$sr" -v sc="$sc" 'function q(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
      BEGIN { printf "%-34s %8d | %7.2f %7.2f | %7.2f %7.2f | %6s %6s | %6s %6s\n",
              name, b, fr, fc, tr, tc, q(fr, tr), q(fc, tc), q(fr, tr - sr), q(fc, tc - sc) }'
  done
done
