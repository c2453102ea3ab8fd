#!/usr/bin/env bash
# SIGTERM and SIGHUP end FLOX as E does and lose no work, under the
# terminal's own TERM and under TERM=xterm-256color: with two files taken in
# the request screen's file view (SIGTERM) or one taken and the poll deleted
# in its request list (SIGHUP), the queue entry is written as Esc would write
# it and FLOX.CFG is left byte for byte; with three boxes added in the address
# screen, FLOX.CFG holds them (and every box it held) after SIGHUP and after
# SIGTERM. Each time FLOX ends with 128 + the signal, the terminal restored,
# nothing half-written and no temporary file left.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

walk_signal_setup

for term in "" xterm-256color; do
  launch="COMSPEC=/bin/sh ./flox"
  [[ -n "$term" ]] && launch="TERM=$term $launch"
  cp "$E2E_WORK/FLOX.CFG" "$E2E_STATE/FLOX.CFG.demo"
  nodes_before=$(walk_node_lines)

  # ---- Request screen with two files taken, the file view shown: the entry
  # is written with them (SIGTERM), FLOX.CFG is not touched.
  printf 'C P\r\nN F OLD.ZIP\r\n' > "$E2E_WORK/QUEUE/$ENTRY"
  walk_start_watched "$launch"
  walk_open_demo_list
  walk_take_arc272
  e2e_keys Down
  walk_wait_status 11
  e2e_keys Enter
  e2e_wait_for "Ausgewählt: ARJ376.ZIP"
  walk_signal_saved TERM 143 "Ausgewählt: ARJ376.ZIP" "QUEUE/$ENTRY"
  e2e_expect_file "$E2E_WORK/QUEUE/$ENTRY" 'C P\r\nI F ARC272.EXE\r\nI F ARJ376.ZIP\r\nN F OLD.ZIP\r\n'
  walk_expect_names "$E2E_WORK/QUEUE" "$ENTRY"

  # ---- The request list open (F6) with a file taken and a poll deleted:
  # SIGHUP writes the entry as Esc would.
  printf 'C P\r\nN F OLD.ZIP\r\n' > "$E2E_WORK/QUEUE/$ENTRY"
  walk_start_watched "$launch"
  walk_open_demo_list
  walk_take_arc272
  e2e_keys F6
  e2e_wait_for "Queue-Eintrag: $ENTRY"
  e2e_keys Up
  walk_wait_status 0
  e2e_keys DC
  e2e_wait_gone "Pollen"
  walk_signal_saved HUP 129 "Queue-Eintrag: $ENTRY" "QUEUE/$ENTRY"
  e2e_expect_file "$E2E_WORK/QUEUE/$ENTRY" 'I F ARC272.EXE\r\nN F OLD.ZIP\r\n'

  # ---- Three boxes added in the address screen, then SIGHUP or SIGTERM:
  # FLOX.CFG holds them (and every box it held), no queue entry changes.
  printf 'C P\r\nN F OLD.ZIP\r\n' > "$E2E_WORK/QUEUE/$ENTRY"
  for sig in HUP TERM; do
    cp "$E2E_STATE/FLOX.CFG.demo" "$E2E_WORK/FLOX.CFG"
    walk_start_watched "$launch"
    e2e_keys 1
    e2e_wait_row 2 "2:2490/0     Host     Netz Auenland                      MAILBOX.LST"
    status=5  # End: the empty row after the demo's four boxes
    for node in 201 202 203; do
      e2e_keys End
      e2e_wait_row 25 "$(walk_status_row $status)"
      status=$((status + 1))
      e2e_keys IC
      e2e_wait_for "Zieladresse: "
      e2e_type "2:2490/$node"
      e2e_keys Enter
      e2e_wait_for "Fileliste: "
      e2e_type "neu$node.lst"
      e2e_keys Enter
      e2e_wait_for "NEU$node.LST"
    done
    if [[ $sig == HUP ]]; then code=129; else code=143; fi
    walk_signal_saved "$sig" "$code" "" FLOX.CFG
    want=$(printf '%s\n' "$nodes_before" "2:2490/201 NEU201.LST" "2:2490/202 NEU202.LST" \
      "2:2490/203 NEU203.LST" | sort)
    [[ "$(walk_node_lines)" == "$want" ]] || e2e_fail "FLOX.CFG after SIG$sig holds:
$(walk_node_lines)
expected:
$want"
  done
  cp "$E2E_STATE/FLOX.CFG.demo" "$E2E_WORK/FLOX.CFG"

done
e2e_pass
