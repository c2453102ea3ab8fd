#!/usr/bin/env bash
# Peak memory and start-up time of the whole program, in scripted runs of the
# real binary in a terminal (tmux), each under /usr/bin/time -v:
#
#   bench/memory_figures.sh [path/to/flox]
#
# Runs (each in a fresh temporary directory; files are made there):
#   1. a 50 MB filelist of ordinary lines (some 640,000): first start (the
#      index of every line is built), menu 2, Ende, a search for a text that
#      is not there, Esc, E
#   2. 10 MB on one line: the same walk
#   3. the demo setup with a nodelist of 39,950 lines: the first start,
#      which builds every index, then a start with
#      current indexes, each as far as the main menu; then a walk through
#      menu 1 (nodelist view, Ende, a search without hit) and menu 2
#      (Ende, a search without hit) and E
# For each: the peak resident set ("Maximum resident set size"), the
# processor time (user + system) of the whole run, and for the starts the
# wall-clock time until the main menu shows (the script looks at the
# terminal every 10 ms, so add up to that). wc -l and grep -c -i -F on the
# same file are shown beside it for scale. The goal: below 16 MB with the
# 50 MB filelist.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
flox=$(readlink -f "${1:-$top/build/shell/flox}")
[[ -x "$flox" ]] || { echo "no flox at $flox (build the target flox)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }
command -v tmux >/dev/null || { echo "needs tmux" >&2; exit 1; }
if grep -qa __asan_init "$flox"; then
  echo "note: $flox is a sanitizer build; its memory figures include shadow memory" >&2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/flox-memory.XXXXXX")
socket=flox-memory-$$
export LANG=C.UTF-8 LC_ALL=C.UTF-8
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
timeout=${FLOX_FIGURES_TIMEOUT:-120}

screen() { tm capture-pane -p -t main; }
# Waits (looking every 10 ms) until the screen shows the text.
wait_for() {
  local deadline=$((SECONDS + timeout))
  until screen | grep -qF -- "$1"; do
    ((SECONDS < deadline)) || { echo "timed out waiting for: $1" >&2; screen >&2; exit 1; }
    sleep 0.01
  done
}
wait_gone() {
  local deadline=$((SECONDS + timeout))
  while screen | grep -qF -- "$1"; do
    ((SECONDS < deadline)) || { echo "timed out waiting for this to go: $1" >&2; screen >&2; exit 1; }
    sleep 0.01
  done
}
keys() { tm send-keys -t main "$@"; }
now_ms() { date +%s%3N; }

# Starts flox under /usr/bin/time -v in a directory; the report goes to
# $dir/time.txt when flox has ended.
launch() {
  local dir=$1
  rm -f "$dir/time.txt" "$dir/done"
  tm kill-session -t main >/dev/null 2>&1 || true
  tm new-session -d -s main -x 80 -y 25 -c "$dir" \
    "/usr/bin/time -v -o time.txt ./flox; touch done; sleep 3600"
  tm set-option -t main status off >/dev/null
}
finish() {
  local dir=$1 deadline=$((SECONDS + timeout))
  until [[ -e "$dir/done" ]]; do
    ((SECONDS < deadline)) || { echo "flox did not end" >&2; exit 1; }
    sleep 0.01
  done
}
menu() { wait_for "E) Ende"; wait_for "4) DOS-Shell"; }
# Peak resident set in kB and processor seconds from a /usr/bin/time -v report.
peak_kb() { awk -F': ' '/Maximum resident set size/ { print $2 }' "$1"; }
cpu_s() { awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } END { printf "%.2f", u + s }' "$1"; }
# A tool's peak and processor time on a file, for scale.
tool_row() {
  local label=$1
  shift
  /usr/bin/time -v -o "$work/tool.txt" "$@" >/dev/null 2>&1 || true
  printf '  %-44s %9s kB %8s s\n' "$label" "$(peak_kb "$work/tool.txt")" "$(cpu_s "$work/tool.txt")"
}
flox_row() {
  printf '  %-44s %9s kB %8s s%s\n' "$1" "$(peak_kb "$2")" "$(cpu_s "$2")" "${3:+   $3}"
}

# The walk of runs 1 and 2: first start (the index is built), menu 2, Ende,
# search without hit, Esc, E.
list_walk() {
  local dir=$1
  launch "$dir"
  local start
  start=$(now_ms)
  menu
  local ready=$(($(now_ms) - start))
  keys 2
  wait_for "Zieladresse: 1:1/1"
  keys End
  wait_gone "drücken                                1"
  keys f
  wait_for "Suchen: "
  tm send-keys -t main -l NIRGENDWO
  keys Enter
  wait_for 'Suchen nach "NIRGENDWO" mit <F3>'
  keys Escape
  menu
  keys E
  finish "$dir"
  echo "$ready"
}

make_list_setup() {
  local dir=$1 list=$2
  mkdir -p "$dir/QUEUE"
  cp "$flox" "$dir/flox"
  printf '%s\r\n' 'BOSS 1:1/1' "FILELISTEN $work/lists" "D'BRIDGE-QUEUE QUEUE" "NODE 1:1/1 $list" > "$dir/FLOX.CFG"
}

echo "memory figures: $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "binary: $flox"
"$top/shell/e2e/fixtures/make_hostile_lists.sh" "$work/lists" 10 50 >/dev/null
printf '\n  %-44s %12s %10s\n' "" "peak RSS" "cpu"

for list in BIG.LST ONELINE.LST; do
  file=$work/lists/$list
  echo "$list: $(stat -c %s "$file") bytes, $(tr -cd '\n' < "$file" | wc -c) line feeds"
  make_list_setup "$work/run-$list" "$list"
  ready=$(list_walk "$work/run-$list")
  flox_row "flox: index, Ende, search without hit" "$work/run-$list/time.txt" "(menu after ${ready} ms)"
  [[ $list == BIG.LST ]] && big_peak=$(peak_kb "$work/run-$list/time.txt")
  tool_row "wc -l" wc -l "$file"
  tool_row "grep -c -i -F NIRGENDWO" grep -c -i -F NIRGENDWO "$file"
done

# Run 3: the demo with a nodelist of 39,950 lines: the demo's own lines (its
# Ctrl-Z taken off) and further nets of 100 nodes each.
demo=$work/demo
cp -r "$top/demo" "$demo"
cp "$flox" "$demo/flox"
rm -f "$demo/NODELIST.350"
{
  tr -d '\032' < "$top/demo/NODELIST.350"
  awk -v have="$(tr -d '\032' < "$top/demo/NODELIST.350" | tr -cd '\n' | wc -c)" 'BEGIN {
    for (n = have; n < 39950; n++) {
      k = n % 100
      net = 3000 + int(n / 100)
      if (k == 0) printf "Host,%d,Netz_%d,Ort_%d,Sysop_%d,49-30-%d,33600,CM,XA,V34\r\n", net, net, net, net, net
      else printf ",%d,Box_%d_%d,Ort_%d,Sysop_%d,49-30-%d-%d,33600,CM,XA,V34\r\n", k, net, k, net, k, net, k
    }
  }'
} > "$demo/NODELIST.350"
echo "demo with NODELIST.350: $(stat -c %s "$demo/NODELIST.350") bytes, $(wc -l < "$demo/NODELIST.350") lines"
for pass in "first start (builds every index)" "start with current indexes"; do
  launch "$demo"
  start=$(now_ms)
  menu
  ready=$(($(now_ms) - start))
  keys E
  finish "$demo"
  flox_row "flox: $pass" "$demo/time.txt" "(menu after ${ready} ms)"
done
launch "$demo"
menu
keys 1
wait_for "Fido-Adressen, Boxnamen und Filelisten"
keys F6
wait_for "NODELIST.350                                        Zieladresse"
keys End
wait_for "Box 3399 49"
keys f
wait_for "Suchen: "
tm send-keys -t main -l NIRGENDWO
keys Enter
wait_for ";A FidoNet Nodelist for Friday"   # no hit: back at the first line
keys Escape
menu
keys 2
wait_for "ALLFILES.TXT"
keys End
keys f
wait_for "Suchen: "
tm send-keys -t main -l NIRGENDWO
keys Enter
wait_for 'Suchen nach "NIRGENDWO" mit <F3>'
keys Escape
menu
keys E
finish "$demo"
flox_row "flox: menus 1 and 2, Ende, searches, E" "$demo/time.txt"
tool_row "wc -l NODELIST.350" wc -l "$demo/NODELIST.350"
tool_row "grep -c -i -F NIRGENDWO NODELIST.350" grep -c -i -F NIRGENDWO "$demo/NODELIST.350"

if ((big_peak < 16384)); then
  echo "goal met: peak RSS with the 50 MB filelist ${big_peak} kB < 16384 kB"
else
  echo "goal MISSED: peak RSS with the 50 MB filelist ${big_peak} kB >= 16384 kB"
  exit 1
fi
