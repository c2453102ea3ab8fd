# The timing helpers of bench/filelist_figures.sh and bench/nodelist_figures.sh,
# sourced by both. They read the caller's runs, batches, text, work (the
# temporary directory with bench.csv) and label_width.

# Time of one run of a command, in ms: "real cpu", the best of `batches`
# batches of `runs` runs each. With perf: a batch's figure is the mean of its
# runs as perf stat counts them (task-clock, elapsed); without it: the shell's
# time of the batch divided by `runs`.
per_run() {
  local TIMEFORMAT='%R %U %S' b out all=""
  local perf=0
  command -v perf >/dev/null 2>&1 && perf stat -e task-clock true >/dev/null 2>&1 && perf=1
  for ((b = 0; b < batches; b++)); do
    if ((perf)); then
      # grep ends with 1 when it finds nothing, and perf passes that on.
      out=$({ perf stat -r "$runs" -e task-clock "$@" 2>&1 >/dev/null || true; } |
        awk '/task-clock/ { c = $1 } /seconds time elapsed/ { r = $1 * 1000 }
             END { printf "%.4f %.4f 0", r, c }')
    else
      out=$({ time (for ((i = 0; i < runs; i++)); do "$@" >/dev/null || true; done); } 2>&1 |
        awk -v n="$runs" '{ printf "%.4f %.4f 0", $1 * 1000 / n, ($2 + $3) * 1000 / n }')
    fi
    all+="$out"$'\n'
  done
  awk 'NF == 3 { if (NR == 1 || $1 < br) br = $1; if (NR == 1 || $2 < bc) bc = $2 }
       END { printf "%.3f %.3f", br, bc }' <<<"$all"
}

# Best of the benchmark's repetitions in $work/bench.csv, in ms: "real cpu".
flox_time() {
  awk -F, -v n="\"$1/real_time\"" '$1 == n { r = $3; c = $4
    if (!seen || r < br) br = r; if (!seen || c < bc) bc = c; seen = 1 }
    END { if (seen) printf "%.3f %.3f", br, bc }' "$work/bench.csv"
}

# One row: label, bytes, flox "real cpu", tool "real cpu", and what to take
# off the tool's time ("0 0" for its whole run, its empty-file run otherwise).
row() {
  awk -v label="$1" -v b="$2" -v f="$3" -v t="$4" -v e="$5" -v w="$label_width" 'BEGIN {
    split(f, F, " "); split(t, T, " "); split(e, E, " ")
    tr = T[1] - E[1]; tc = T[2] - E[2]
    xr = "n/a"; xc = "n/a"
    if (tr > 0) xr = sprintf("%.2f", F[1] / tr)
    if (tc > 0) xc = sprintf("%.2f", F[2] / tc)
    printf "%-*s %8d | %8.2f %8.2f | %8.2f %8.2f | %7s %7s\n", w, label, b, F[1], F[2], tr, tc, xr, xc }'
}

# Times wc -l and grep on $work/EMPTY.TXT (wc_empty and grep_empty: a tool's
# start) and prints the heading. Arguments: the kind of list ("filelist"),
# the goals line, the name of the column compared with ("tool", "base").
print_heading() {
  wc_empty=$(per_run wc -l "$work/EMPTY.TXT")
  grep_empty=$(per_run grep -c -i -F "$text" "$work/EMPTY.TXT")
  echo "$1 figures: $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "ms per run; a tool's start is its run on an empty file (wc: ${wc_empty% *} real," \
    "${wc_empty#* } cpu; grep: ${grep_empty% *} real, ${grep_empty#* } cpu)"
  echo "goals: $2"
  printf "\n%-${label_width}s %8s | %8s %8s | %8s %8s | %7s %7s\n" \
    "" bytes flox-real flox-cpu "$3-real" "$3-cpu" x-real x-cpu
}

# The rows of an index build beside wc -l: the build and the build less its
# file write, each against wc's whole run and its run less start. Arguments:
# bytes, the build's "real cpu", the write's "real cpu", wc's "real cpu".
index_rows() {
  local reading
  reading=$(awk -v b="$2" -v w="$3" 'BEGIN { split(b, B, " "); split(w, W, " ")
    printf "%.3f %.3f", B[1] - W[1], B[2] - W[2] }')
  row "  index build / whole wc -l" "$1" "$2" "$4" "0 0"
  row "  index build / wc -l less start" "$1" "$2" "$4" "$wc_empty"
  row "  index less its file write / wc -l" "$1" "$reading" "$4" "0 0"
  row "  index less its file write / wc less start" "$1" "$reading" "$4" "$wc_empty"
}
