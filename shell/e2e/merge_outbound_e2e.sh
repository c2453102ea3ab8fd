#!/usr/bin/env bash
# Beside a running binkd: the point's outbound changes while FLOX's request
# list is open. Lines another program appends to the node's .req stay; a .req
# that binkd sends (and removes) while the list is open is not requested
# again, which the answering node's SRIF responder shows by seeing each file
# once; an outbound missing at entry is said and its entry kept; and deleting
# the poll after a Crash visit leaves no flow file.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"
source "$(dirname "$0")/fixtures/binkd_pair.sh"

bp_setup
for name in FIRST SECOND FOURTH FIFTH SIXTH; do bp_publish "$name.ZIP" "file $name"; done
REQ=$BP_OUTBOUND/09900001.req

mkdir -p "$E2E_WORK/FILES" "$E2E_WORK/QUEUE"
printf 'FIRST.ZIP     14  die erste Datei\r\n' > "$E2E_WORK/FILES/NODE1.LST"
e2e_write_config "BOSS 2:2448/1" "FILELISTEN FILES" "D'BRIDGE-QUEUE QUEUE" \
  "OUTBOUND $BP_OUTBOUND" "NODE 2:2448/1 NODE1.LST"

WALK_TARGET=2:2448/1
# Opens the request list of 2:2448/1 from the main menu.
open_list() { walk_open_request_list 09900001.req "$1"; }

# How often the responder saw a request line.
seen() { grep -cxF "LINE $1" "$BP_ROOT/responder.log"; }

e2e_start 80 25
WALK_TARGET=2:2448/1 walk_wait_menu
bp_start_answer

# Another program appends to the .req while the list is open: its request
# and its update request stay, after the user's own.
printf 'FIRST.ZIP\r\n' > "$REQ"
open_list 1
e2e_wait_row 3 "$(walk_list_row FIRST.ZIP Normal)"
printf 'SECOND.ZIP\r\nOLD.ZIP +1700000000\r\n' >> "$REQ"
walk_add_request FOURTH.ZIP 4
walk_leave_list
e2e_expect_file "$REQ" 'FIRST.ZIP\r\nFOURTH.ZIP\r\nSECOND.ZIP\r\nOLD.ZIP +1700000000\r\n'
e2e_expect_file "$BP_OUTBOUND/09900001.ilo" ''
bp_call
bp_expect_received FIRST.ZIP "file FIRST"
bp_expect_received SECOND.ZIP "file SECOND"
bp_expect_received FOURTH.ZIP "file FOURTH"
bp_expect_request_line "OLD.ZIP +1700000000"
bp_expect_outbound_clean

# binkd sends the .req while the list is open and removes it with the poll:
# leaving queues only what the user added, so FIFTH.ZIP is asked for once.
printf 'FIFTH.ZIP\r\n' > "$REQ"
: > "$BP_OUTBOUND/09900001.ilo"
open_list 1
e2e_wait_row 2 "$(walk_list_row Pollen Immediate)"
e2e_wait_row 3 "$(walk_list_row FIFTH.ZIP Normal)"
walk_add_request SIXTH.ZIP 4
bp_call
bp_expect_outbound_clean
bp_expect_received FIFTH.ZIP "file FIFTH"
walk_leave_list
e2e_expect_file "$REQ" 'SIXTH.ZIP\r\n'
walk_expect_names "$BP_OUTBOUND" 09900001.ilo 09900001.req
bp_call
bp_expect_received SIXTH.ZIP "file SIXTH"
[[ "$(seen FIFTH.ZIP)" == 1 ]] || bp_fail "FIFTH.ZIP was requested $(seen FIFTH.ZIP) times"
[[ "$(seen SIXTH.ZIP)" == 1 ]] || bp_fail "SIXTH.ZIP was requested $(seen SIXTH.ZIP) times"
bp_expect_outbound_clean
bp_stop_answer

# The outbound is missing when the list opens: said with its whole path; the
# node's old entry, there again when the list is left, keeps its requests.
printf 'FIRST.ZIP\r\nSECOND.ZIP\r\n' > "$REQ"
mv "$BP_OUTBOUND" "$BP_ROOT/caller/away"
e2e_keys 2
e2e_wait_for "Outbound nicht gefunden:"
e2e_tmux capture-pane -p -J -t main | grep -qiF "Outbound nicht gefunden: $BP_OUTBOUND" ||
  e2e_fail "the message lacks the outbound's whole path: $(e2e_screen)"
e2e_wait_for "Weiter mit Taste..."
e2e_keys x
e2e_wait_row 25 "$(walk_status_row 1)"
e2e_keys F6
e2e_wait_row 25 "$(walk_status_row 1)"
walk_rows_blank 2 24 || e2e_fail "the list of a missing outbound is not empty"
walk_add_request NEW.ZIP 3
mv "$BP_ROOT/caller/away" "$BP_OUTBOUND"
walk_leave_list
e2e_expect_file "$REQ" 'NEW.ZIP\r\nFIRST.ZIP\r\nSECOND.ZIP\r\n'
e2e_expect_file "$BP_OUTBOUND/09900001.ilo" ''
rm -f "$BP_OUTBOUND"/*

# A Crash visit: a Normal request and a Crash poll give the .req and a .clo.
open_list 0
walk_add_request SEVENTH.ZIP 3
e2e_keys n
e2e_wait_for "Neue Priorität (Normal/Crash/Immediate):"
e2e_keys n
e2e_wait_row 3 "$(walk_list_row SEVENTH.ZIP Normal)"
walk_key_to Up 0
e2e_keys IC
e2e_wait_row 2 "$(walk_list_row Pollen Immediate)"
e2e_keys n
e2e_wait_for "Neue Priorität (Normal/Crash/Immediate):"
e2e_keys c
e2e_wait_row 2 "$(walk_list_row Pollen Crash)"
walk_leave_list
walk_expect_names "$BP_OUTBOUND" 09900001.clo 09900001.req
# Read back, the request is Normal and the poll Crash; deleting the poll
# removes the call: no flow file is left.
open_list 1
e2e_wait_row 2 "$(walk_list_row Pollen Crash)"
e2e_wait_row 3 "$(walk_list_row SEVENTH.ZIP Normal)"
e2e_keys F1
e2e_wait_for "im Outbound: ohne Poll kein Anruf für Normal-Requests"
e2e_keys x
e2e_wait_row 2 "$(walk_list_row Pollen Crash)"
walk_key_to Up 0
e2e_keys DC
walk_wait_rows_blank 2 2
walk_leave_list
walk_expect_names "$BP_OUTBOUND" 09900001.req
e2e_expect_file "$REQ" 'SEVENTH.ZIP\r\n'

e2e_keys E
e2e_expect_exit 0
e2e_pass
