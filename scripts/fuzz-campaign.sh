#!/usr/bin/env bash
# A long fuzz run, by hand (not part of CI): each libFuzzer target runs for the
# given number of minutes, one process at a time, on a corpus kept between
# campaigns in fuzz-corpus/<target>/ (seeded from the target's fuzz_seeds).
# A target that stops on a finding starts again until its time is up. The
# findings (crash-*, leak-*, timeout-*, oom-*) are kept in
# fuzz-corpus/findings/<target>/, with the log of the run that made each;
# after its run each corpus is merged down to the inputs that add coverage; at
# the end every target's executions and this campaign's findings are listed.
# A target stops early after FUZZ_MAX_FINDINGS findings (default 10).
# Exits 1 when the campaign made a finding.
#   usage: scripts/fuzz-campaign.sh MINUTES [TARGET...]    (TARGET: e.g. nodelist)
#   on a shared machine: nice -n 19 scripts/fuzz-campaign.sh 10
set -euo pipefail
source "$(dirname "$0")/fuzz-common.sh"
minutes=${1:?usage: $0 MINUTES [TARGET...]}
shift
[[ "$minutes" =~ ^[0-9]+$ ]] && ((minutes > 0)) || { echo "MINUTES must be a whole number > 0"; exit 2; }
store=${FUZZ_CORPUS:-$top/fuzz-corpus}
fuzz_build >/dev/null

summary=()
found=0
for src in "${fuzz_sources[@]}"; do
  name=$(basename "$src" .cpp)
  short=${name%_fuzz}
  if (($#)) && [[ " $* " != *" $short "* ]]; then continue; fi
  bin=$(fuzz_binary "$src")
  seeds=$(fuzz_seeds "$src")
  corpus=$store/$short
  findings=$store/findings/$short
  mkdir -p "$corpus" "$findings"
  [[ -d "$seeds" ]] || seeds=
  before=$(find "$corpus" -type f | wc -l)
  stamp=$(mktemp)  # findings newer than this belong to this campaign
  began=$(date +%s)
  deadline=$(( began + minutes * 60 ))
  execs=0 runs=0 made=0
  echo "-- $short: ${minutes} min, corpus $corpus ($before inputs)"
  while (( $(date +%s) < deadline )); do
    left=$(( deadline - $(date +%s) ))
    log=$findings/run-$(date +%Y%m%d-%H%M%S)-$runs.log
    status=0
    ( cd "$findings" && "$bin" -max_total_time="$left" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" ${seeds:+"$seeds"} \
        > "$log" 2>&1 ) || status=$?
    runs=$((runs + 1))
    done_execs=$(grep -oP 'stat::number_of_executed_units: *\K[0-9]+' "$log" | tail -n 1 || true)
    [[ -n "$done_execs" ]] || done_execs=$(grep -oP '^#\K[0-9]+' "$log" | tail -n 1 || echo 0)
    execs=$((execs + done_execs))
    if ((status == 0)); then
      rm -f "$log"
      break
    fi
    artifact=$(grep -oP 'Test unit written to \K\S+' "$log" | tail -n 1 || true)
    [[ -n "$artifact" ]] || { tail -n 30 "$log"; echo "$short stopped without a finding (log: $log)"; exit 1; }
    mv "$log" "$artifact.log"
    made=$((made + 1))
    echo "   finding after $execs executions: $(basename "$artifact")"
    if ((made >= ${FUZZ_MAX_FINDINGS:-10})); then
      echo "   $made findings: $short stops early"
      break
    fi
  done
  mapfile -t new < <(find "$findings" -maxdepth 1 -type f -newer "$stamp" \
                      \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) \
                      ! -name '*.log' | sort)
  rm -f "$stamp"
  found=$((found + ${#new[@]}))
  took=$(( $(date +%s) - began ))
  # Each run adds reduced copies of inputs it keeps as well: merge the corpus
  # down to the inputs that still add coverage, so it does not grow from
  # campaign to campaign with inputs that add nothing.
  rm -rf "$corpus.merged"
  mkdir "$corpus.merged"
  if ( cd "$findings" && "$bin" -merge=1 -timeout=10 -rss_limit_mb=2048 \
         -artifact_prefix="$findings/" "$corpus.merged" "$corpus" > "$store/merge-$short.log" 2>&1 ); then
    rm -rf "$corpus" && mv "$corpus.merged" "$corpus" && rm -f "$store/merge-$short.log"
  else
    rm -rf "$corpus.merged"
    echo "   merge failed (log: $store/merge-$short.log); corpus kept as it is"
  fi
  after=$(find "$corpus" -type f | wc -l)
  summary+=("$(printf '%-16s %11d executions in %4ds (%6d/s) %3d runs  corpus %5d -> %5d (merged)  findings %d' \
    "$short" "$execs" "$took" $(( execs / (took > 0 ? took : 1) )) "$runs" "$before" "$after" "${#new[@]}")")
  for f in "${new[@]}"; do
    # Where the finding shows: the sanitizer's summary and the first frame in the target.
    what=$(grep -m1 -oP '^SUMMARY: \K.*' "$f.log" 2>/dev/null || true)
    where=$(grep -m1 -oP 'in LLVMFuzzerTestOneInput \S+_fuzz\.cpp:[0-9]+' "$f.log" 2>/dev/null \
            | sed 's|.*/||' || true)
    summary+=("    $f  ${what:-?}${where:+ at $where}")
  done
done

echo
echo "Fuzz campaign: ${minutes} min per target"
printf '%s\n' "${summary[@]}"
((found == 0))
