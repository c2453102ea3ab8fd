#!/usr/bin/env bash
# Start-up for a boss that has no filelist: the user answers "J" to
# requesting it, and the queue directory then holds the boss's queue entry
# file with the one request for FILES, priority Immediate.
source "$(dirname "$0")/harness.sh" "$1"

mkdir -p "$E2E_WORK/LISTS" "$E2E_WORK/QUEUE"
e2e_write_config \
  'BOSS           2:246/1234' \
  "Filelisten     $E2E_WORK/LISTS" \
  "D'Bridge-Queue $E2E_WORK/QUEUE"
e2e_start

e2e_wait_for "Sie haben 2:246/1234 ausgew"
e2e_wait_for "Soll die Fileliste angefordert werden?"
e2e_keys x            # no answer: ignored
e2e_keys J
e2e_wait_for "E) Ende"

# 2:246/1234 in base 36: zone 002, net 06U, node 0YA.
e2e_expect_file "$E2E_WORK/QUEUE/Q-00206U.0YA" 'I F FILES\r\n'
others=$(find "$E2E_WORK/QUEUE" -type f ! -name 'Q-00206U.0YA' | wc -l)
[[ $others -eq 0 ]] || e2e_fail "the queue directory holds $others other files"
# No list was chosen, so no filelist index was made.
[[ -z $(find "$E2E_WORK" -maxdepth 1 -name '*.IDX' ! -name 'FLOXNODE.IDX') ]] ||
  e2e_fail "a filelist index was written without a filelist"

e2e_keys E
e2e_expect_exit 0
e2e_pass
