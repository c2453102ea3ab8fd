#!/usr/bin/env bash
# Every speed goal of FLOX in one markdown table, measured in one run on the
# same files:
#
#   bench/figures.sh [BUILD_DIR] [runs]
#
# BUILD_DIR (default: build-figures beside the sources) is configured when it
# has no CMakeCache.txt, and the programs filelist_bench, nodelist_bench,
# redraw_bench, startup_bench and flox are brought up to date there (-j2).
# With FLOX_FIGURES_NO_BUILD=1 the programs in BUILD_DIR are taken as they are.
# `runs` (default 20) is how many runs of wc and grep make one batch.
#
# Files, made afresh in a temporary directory:
#   GEN50MB.TXT    generated filelist, 640,000 lines, 50 MB (filelist_bench
#                  --generate --lines=640000)
#   GEN65000.TXT   generated filelist, 65,000 lines, 5 MB: a large file base's
#                  list, longer than the 39,950 lines an index once covered
#   NODELIST.GEN   generated nodelist, 39,900 lines, 850 nets (nodelist_bench
#                  --generate), also the demo's nodelist for the start-up rows
#   EMPTY.TXT      an empty file: wc and grep on it are their start alone
# and, where ../shared/samples (or FLOX_SAMPLES) has it, the sample nodelist
# NODELIST.362.
#
# How the figures are taken:
#   - FLOX's operations run in process under Google Benchmark; each figure is
#     the best of 5 repetitions, processor time ("CPU") and wall-clock time.
#     The repetitions of all benchmarks of a program run interleaved in random
#     order, so figures set beside each other saw the same load.
#   - wc -l and LC_ALL=C grep -c -i -F run as whole processes, `runs` times a
#     batch under perf stat (task-clock = their processor time), the best of 5
#     batches; without perf, the shell's user + system time of the batch. The
#     batches on a file and on EMPTY.TXT take turns, so both see the same load.
#   - Each ratio divides FLOX's processor time by the tool's: once by its whole
#     run (process start, loading, reading the file), once by its run less the
#     same tool on EMPTY.TXT (that is, less its start). The goals are set
#     against the whole run, and "met?" answers for that ratio; the other is
#     shown beside it.
#   - The start-up runs the whole program (startup_bench): the demo setup with
#     NODELIST.GEN as its nodelist, in a terminal of 80x25, from the start of
#     flox until "E) Ende" of the main menu is drawn; the CPU figure is what
#     flox itself used until then. Once with the demo's 4 boxes, once with the
#     BoxTable filled to 200 boxes spread over the nodelist.
#   - Peak memory: bench/memory_figures.sh, when it exists, runs after the
#     table; its result line goes into the table and its whole output follows.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(readlink -f "${1:-$top/build-figures}")
runs=${2:-20}
batches=5
text="ZQXJ NOWHERE"
samples=${FLOX_SAMPLES:-$top/../shared/samples}
programs=(filelist_bench nodelist_bench redraw_bench startup_bench flox)

if [[ ${FLOX_FIGURES_NO_BUILD:-0} != 1 ]]; then
  if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$top" -B "$build" -G Ninja -DFLOX_BENCH=ON >/dev/null
  fi
  cmake --build "$build" --target "${programs[@]}" -j2 >/dev/null
fi
fl_bench=$build/bench/filelist_bench
nl_bench=$build/bench/nodelist_bench
rd_bench=$build/bench/redraw_bench
st_bench=$build/bench/startup_bench
flox=$build/shell/flox
for p in "$fl_bench" "$nl_bench" "$rd_bench" "$st_bench" "$flox"; do
  [[ -x $p ]] || { echo "missing $p (is Google Benchmark installed? see bench/CMakeLists.txt)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/flox-figures.XXXXXX")
trap 'rm -rf "$work"' EXIT
export LC_ALL=C  # for grep as the goals name it; wc and FLOX do not mind

# ---- The files
"$fl_bench" --generate="$work/GEN50MB.TXT" --lines=640000
"$fl_bench" --generate="$work/GEN65000.TXT" --lines=65000
"$nl_bench" --generate="$work/NODELIST.GEN"
: >"$work/EMPTY.TXT"
lists=("$work/GEN50MB.TXT" "$work/GEN65000.TXT")
nodelists=("$work/NODELIST.GEN")
[[ -r $samples/nodelist/NODELIST.362 ]] && nodelists+=("$samples/nodelist/NODELIST.362")

# The demo setup with the generated nodelist, with its own 4 boxes and with
# 200 boxes (the demo's 4 and 196 nodes spread over the nodelist).
setup_demo() {
  local dir=$1
  mkdir -p "$dir"
  cp -r "$top/demo/." "$dir/"
  rm -f "$dir"/NODELIST.*
  cp "$work/NODELIST.GEN" "$dir/NODELIST.361"
  cp "$flox" "$dir/flox"
}
setup_demo "$work/demo"
setup_demo "$work/demo-200-boxes"
"$nl_bench" --spread="$work/NODELIST.GEN" | head -n 196 |
  while read -r address; do printf 'NODE           %s\r\n' "$address"; done >>"$work/demo-200-boxes/FLOX.CFG"

load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# ---- FLOX in process
reps=(--benchmark_repetitions=$batches --benchmark_enable_random_interleaving=true --benchmark_format=csv)
"$fl_bench" --text="$text" "${reps[@]}" "${lists[@]}" 2>/dev/null >"$work/filelist.csv"
"$nl_bench" --text="$text" "${reps[@]}" "${nodelists[@]}" 2>/dev/null >"$work/nodelist.csv"
# A redraw takes some 25 microseconds: twice the repetitions against noise.
"$rd_bench" --list="$work/GEN50MB.TXT" --benchmark_filter='^RedrawAfterMove/(0|39000)$' \
  --benchmark_repetitions=$((2 * batches)) --benchmark_enable_random_interleaving=true \
  --benchmark_format=csv 2>/dev/null >"$work/redraw.csv"
"$st_bench" "${reps[@]}" "$work/demo" "$work/demo-200-boxes" 2>/dev/null >"$work/startup.csv"

# Best of the repetitions of one benchmark, in ms: "cpu wall", or with a third
# argument the best of that counter column: "counter wall".
flox_time() {
  awk -F, -v want="$2" -v counter="${3:-}" '
    NR == 1 || $1 == "name" { for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); col[h] = i }; next }
    { name = $1; gsub(/"/, "", name); sub(/\/(real_time|manual_time)$/, "", name) }
    name == want {
      f = $5 == "ns" ? 1e-6 : $5 == "us" ? 1e-3 : $5 == "s" ? 1000 : 1
      w = $3 * f; c = counter == "" ? $4 * f : $(col[counter])
      if (!seen || w < bw) bw = w; if (!seen || c < bc) bc = c; seen = 1 }
    END { if (seen) printf "%.4f %.4f", bc, bw }' "$1"
}

# ---- The tools: processor time of one run in ms, the best of the batches.
# One batch: `runs` runs of the command under perf stat (task-clock), or
# without perf the shell's user + system time of the batch divided by `runs`.
batch() {
  local TIMEFORMAT='%U %S'
  if ((perf)); then
    # grep ends with 1 when it finds nothing, and perf passes that on.
    { perf stat -r "$runs" -e task-clock "$@" 2>&1 >/dev/null || true; } |
      awk '/task-clock/ { printf "%.4f", $1 }'
  else
    { time (for ((i = 0; i < runs; i++)); do "$@" >/dev/null || true; done); } 2>&1 |
      awk -v n="$runs" '{ printf "%.4f", ($1 + $2) * 1000 / n }'
  fi
}
# A tool on a file and on EMPTY.TXT, batch for batch in turn, so both see the
# same load: "file empty", each the best of its batches. Arguments: the file,
# then the command without it.
tool_time() {
  local file=$1 b all=""
  shift
  for ((b = 0; b < batches; b++)); do
    all+="$(batch "$@" "$file") $(batch "$@" "$work/EMPTY.TXT")"$'\n'
  done
  awk 'NF == 2 { if (!seen || $1 < f) f = $1; if (!seen || $2 < e) e = $2; seen = 1 }
       END { printf "%.4f %.4f", f, e }' <<<"$all"
}
perf=0
command -v perf >/dev/null 2>&1 && perf stat -e task-clock true >/dev/null 2>&1 && perf=1
timer=$( ((perf)) && echo "perf stat task-clock" || echo "bash time, user + system")
starts=""  # the tools' runs on the empty file, for the notes

# ---- The table
rows=()
# One row. Arguments: goal text, file, FLOX "cpu wall", reference name,
# reference cpu (whole run), reference start ("" when in process), bound,
# kind of bound (max: ratio <= bound; about: within 25 % of 1; none).
row() {
  rows+=("$(awk -v goal="$1" -v file="$2" -v f="$3" -v ref="$4" -v t="$5" -v e="$6" -v bound="$7" \
    -v kind="$8" 'BEGIN {
    split(f, F, " ")
    whole = t > 0 ? F[1] / t : -1
    less = -1; lessText = "–"; rlText = "–"
    if (e != "") {
      tl = t - e; lessText = sprintf("%.3f", tl)
      if (tl > 0) less = F[1] / tl
      rlText = less >= 0 ? sprintf("%.2f", less) : "n/a"
    } else {
      less = whole
    }
    rw = whole >= 0 ? sprintf("%.2f", whole) : "n/a"
    ok1 = kind == "max" ? (whole >= 0 && whole <= bound) : (whole >= 0.8 && whole <= 1.25)
    if (kind == "none") met = "no goal set"
    else met = ok1 ? "**yes**" : "**NO**"
    goalText = kind == "max" ? "<= " bound "x" : kind == "about" ? "about 1x (0.8 to 1.25)" : "–"
    if (kind == "max" && e != "") goalText = goalText " of the whole run"
    printf "| %s | %s | %.3f | %.3f | %s | %.3f | %s | %s | %s | %s | %s |",
      goal, file, F[1], F[2], ref, t, lessText, rw, rlText, goalText, met }')")
}

for f in "${lists[@]}"; do
  name=$(basename "$f")
  wc_t=$(tool_time "$f" wc -l)
  grep_t=$(tool_time "$f" grep -c -i -F "$text")
  starts+="wc ${wc_t#* }, grep ${grep_t#* } (beside $name); "
  row "filelist index build" "$name" "$(flox_time "$work/filelist.csv" "BuildIndex/$name")" \
    "wc -l" "${wc_t%% *}" "${wc_t#* }" 1.5 max
  row "filelist search without hit" "$name" "$(flox_time "$work/filelist.csv" "SearchNoHit/$name")" \
    "grep -c -i -F" "${grep_t%% *}" "${grep_t#* }" 1.5 max
done
for f in "${nodelists[@]}"; do
  name=$(basename "$f")
  wc_t=$(tool_time "$f" wc -l)
  grep_t=$(tool_time "$f" grep -c -i -F "$text")
  starts+="wc ${wc_t#* }, grep ${grep_t#* } (beside $name); "
  read_once=$(flox_time "$work/nodelist.csv" "ReadOnce/$name")
  row "FLOXNODE.IDX build" "$name" "$(flox_time "$work/nodelist.csv" "BuildIndex/$name")" \
    "wc -l" "${wc_t%% *}" "${wc_t#* }" 1.5 max
  row "200 box names at start-up (one open nodelist)" "$name" \
    "$(flox_time "$work/nodelist.csv" "BoxNames200/$name")" \
    "reading the nodelist once (in process)" "${read_once%% *}" "" 1 max
  row "200 box names, each lookup opening the nodelist" "$name" \
    "$(flox_time "$work/nodelist.csv" "BoxNames200EachOpening/$name")" \
    "reading the nodelist once (in process)" "${read_once%% *}" "" 1 none
  row "nodelist search without hit" "$name" "$(flox_time "$work/nodelist.csv" "SearchNoHit/$name")" \
    "grep -c -i -F" "${grep_t%% *}" "${grep_t#* }" 1.5 max
done
redraw0=$(flox_time "$work/redraw.csv" "RedrawAfterMove/0")
row "request screen redraw at line 39,000" GEN50MB.TXT \
  "$(flox_time "$work/redraw.csv" "RedrawAfterMove/39000")" "the redraw at line 0 (in process)" \
  "${redraw0%% *}" "" 1 about
for setup in demo demo-200-boxes; do
  current=$(flox_time "$work/startup.csv" "StartToMenu/$setup" cpu_ms)
  rebuilding=$(flox_time "$work/startup.csv" "StartToMenuRebuilding/$setup" cpu_ms)
  boxes=$([[ $setup == demo ]] && echo "the demo's 4 boxes" || echo "200 boxes")
  row "start-up to the main menu, indexes current, $boxes" "NODELIST.GEN as the demo's nodelist" \
    "$current" "the same start building every index (wall ${rebuilding#* } ms)" "${rebuilding%% *}" "" 1 none
done

memory_row="| peak memory (bench/memory_figures.sh) | | | | | | | | | | not present in this tree: not measured |"
memory_out=""
if [[ -f $top/bench/memory_figures.sh ]]; then
  memory_status=0
  memory_out=$(bash "$top/bench/memory_figures.sh" "$flox" 2>&1) || memory_status=$?
  verdict=$(grep -E '^goal (met|MISSED)' <<<"$memory_out" | tail -n 1 || true)
  if [[ -z $verdict ]]; then
    memory_row="| peak memory, 50 MB filelist (bench/memory_figures.sh) | | | | | | | | | < 16 MB | **not measured**: the script failed (exit $memory_status), see its output below |"
  elif [[ $verdict == "goal met"* ]]; then
    memory_row="| peak memory, 50 MB filelist (bench/memory_figures.sh) | | | | | | | | | < 16 MB | **yes**: ${verdict#goal met: } |"
  else
    memory_row="| peak memory, 50 MB filelist (bench/memory_figures.sh) | | | | | | | | | < 16 MB | **NO**: ${verdict#goal MISSED: } |"
  fi
fi

# ---- Output
echo "## FLOX speed figures"
echo
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores," \
  "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), load average" \
  "$load_before at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end; tools timed by $timer."
echo "Start of the tools (their runs on an empty file, CPU ms, taken in turn with each file): ${starts%; }."
echo
echo "| goal | file | FLOX CPU ms | FLOX wall ms | compared with | its CPU ms, whole run | its CPU ms, less its start | ratio to whole run | ratio to run less start | goal | met? |"
echo "|---|---|---:|---:|---|---:|---:|---:|---:|---|---|"
printf '%s\n' "${rows[@]}"
echo "$memory_row"
echo
echo "Ratio = FLOX CPU ms / the tool's CPU ms: of its whole run, and of its run less the same"
echo "tool on an empty file. Rows compared with FLOX itself (in process) have one ratio."
echo "FLOX figures are the best of $batches repetitions (the redraw: $((2 * batches))); a tool's, the best of"
echo "$batches batches of $runs runs, on the file and on the empty file in turn."
echo "FLOX wall ms of an index build includes flushing the index file to disk, which wc never does."
echo "The start-up rows time the whole program to its main menu (wall ms is what the user waits);"
echo "there is no goal figure for them, the rebuilding start is shown for scale."
if [[ -n $memory_out ]]; then
  echo
  echo '```'
  echo "$memory_out"
  echo '```'
fi
