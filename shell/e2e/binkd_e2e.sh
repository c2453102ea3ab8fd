#!/usr/bin/env bash
# FLOX with binkd: FLOX (OUTBOUND in its FLOX.CFG) requests two files from
# 2:2448/1, one with a password, and adds an Immediate poll; the keys run once
# under the terminal's own TERM and once under TERM=xterm-256color. Then a
# binkd (client only) with that outbound calls a second binkd on 127.0.0.1,
# whose SRIF responder answers the requests: both files arrive, the responder
# saw the password, and binkd leaves the outbound empty, which FLOX's listing
# shows too.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"
source "$(dirname "$0")/fixtures/binkd_pair.sh"

bp_setup
bp_publish FIRST.ZIP "the first file"
bp_publish SECOND.ZIP "the second file" Geheim
bp_publish THIRD.ZIP "not for a wrong password" RICHTIG

# The point's FLOX: the boss 2:2448/1 is the destination; the outbound is the
# calling binkd's, given relative to the directory FLOX starts in.
mkdir -p "$E2E_WORK/FILES" "$E2E_WORK/QUEUE"
printf 'FIRST.ZIP     14  die erste Datei\r\nSECOND.ZIP    15  die zweite, mit Passwort\r\n' \
  > "$E2E_WORK/FILES/NODE1.LST"
e2e_write_config "BOSS 2:2448/1" "FILELISTEN FILES" "D'BRIDGE-QUEUE QUEUE" \
  "OUTBOUND ../binkd/caller/outb 2" "NODE 2:2448/1 NODE1.LST"
[[ "$(cd "$E2E_WORK" && readlink -f ../binkd/caller/outb)" == "$(readlink -f "$BP_OUTBOUND")" ]] ||
  e2e_fail "the relative OUTBOUND does not name the caller's outbound"

# Menu 2 on 2:2448/1: FIRST.ZIP (Crash) and SECOND.ZIP (Immediate, password
# Geheim, kept as typed: the responder compares it exactly), an Immediate
# poll; Esc writes the outbound. Menu 3 lists it.
flox_requests() {
  e2e_start 80 25 "$@"
  WALK_TARGET=2:2448/1 walk_wait_menu
  e2e_keys 2
  e2e_wait_row 1 "$(walk_pad "$(walk_pad "Zieladresse: 2:2448/1" 25)NODE1.LST" 75)0"
  e2e_wait_row 25 "$(walk_status_row 1)"
  e2e_keys Enter
  e2e_wait_for "Ausgewählt: FIRST.ZIP"
  walk_key_to Down 2
  e2e_keys Enter
  e2e_wait_for "Ausgewählt: SECOND.ZIP"

  e2e_keys F6
  e2e_wait_row 1 "$(walk_pad "$(walk_pad "Zieladresse: 2:2448/1" 25)Queue-Eintrag: 09900001.req" 75)2"
  e2e_wait_row 3 "$(walk_list_row FIRST.ZIP Immediate)"
  e2e_wait_row 4 "$(walk_list_row SECOND.ZIP Immediate)"
  e2e_keys n
  e2e_wait_for "Neue Priorität (Normal/Crash/Immediate):"
  e2e_keys c
  e2e_wait_row 3 "$(walk_list_row FIRST.ZIP Crash)"
  walk_key_to Down 2
  e2e_keys p
  e2e_wait_for "Bitte Passwort eingeben:"
  e2e_type Geheim
  e2e_wait_for "Bitte Passwort eingeben: ******"
  e2e_keys Enter
  e2e_wait_row 4 "$(walk_list_row 'SECOND.ZIP,******' Immediate)"
  walk_key_to Up 1
  walk_key_to Up 0
  e2e_keys IC
  e2e_wait_row 2 "$(walk_list_row Pollen Immediate)"
  e2e_keys F1
  e2e_wait_for "im Outbound: je Node eine Priorität, die höchste"
  e2e_keys x
  e2e_wait_row 2 "$(walk_list_row Pollen Immediate)"
  e2e_keys Escape
  WALK_TARGET=2:2448/1 walk_wait_menu

  # One flavour for the node: the strongest, Immediate; no .clo for the
  # Crash request, no lock left, nothing in the D'Bridge queue.
  e2e_expect_file "$BP_OUTBOUND/09900001.req" 'FIRST.ZIP\r\nSECOND.ZIP !Geheim\r\n'
  e2e_expect_file "$BP_OUTBOUND/09900001.ilo" ''
  walk_expect_names "$BP_OUTBOUND" 09900001.ilo 09900001.req
  walk_expect_names "$E2E_WORK/QUEUE"

  e2e_keys 3
  e2e_wait_for "E I N T R Ä G E   I M   O U T B O U N D"
  e2e_wait_for "SECOND.ZIP !******"
  e2e_wait_for "09900001.ilo"
  e2e_wait_for "Mit beliebiger Taste zurück zum Hauptmenü"
  e2e_screen | grep -qi geheim && e2e_fail "the password shows in clear"
  e2e_screen | grep -q "^2:2448/1 " || e2e_fail "the listing lacks the node's header"
  e2e_keys x
  WALK_TARGET=2:2448/1 walk_wait_menu
  e2e_keys E
  e2e_expect_exit 0
  e2e_end_session
  grep -q $'^OUTBOUND       ../binkd/caller/outb 2\r$' "$E2E_WORK/FLOX.CFG" ||
    e2e_fail "FLOX.CFG lost its OUTBOUND line: $(cat "$E2E_WORK/FLOX.CFG")"
}

flox_requests
rm -f "$BP_OUTBOUND"/*
flox_requests TERM=xterm-256color
# A line added by hand with a wrong password: the responder gives a file only
# for its own password, so SECOND.ZIP arriving shows that FLOX's was right.
printf 'THIRD.ZIP !FALSCH\r\n' >> "$BP_OUTBOUND/09900001.req"

bp_start_answer
bp_call
bp_stop_answer

bp_expect_received FIRST.ZIP "the first file"
bp_expect_received SECOND.ZIP "the second file"
bp_expect_not_received THIRD.ZIP
bp_expect_request_line "FIRST.ZIP"
bp_expect_request_line "SECOND.ZIP !Geheim"
bp_expect_request_line "THIRD.ZIP !FALSCH"
grep -qxF "AKA 2:2448/100@fidonet" "$BP_ROOT/responder.log" || bp_fail "the responder saw another caller"
bp_expect_outbound_clean

# FLOX lists the emptied outbound: the heading and nothing else.
e2e_start 80 25 TERM=xterm-256color
WALK_TARGET=2:2448/1 walk_wait_menu
e2e_keys 3
e2e_wait_for "Mit beliebiger Taste zurück zum Hauptmenü"
e2e_screen | grep -q "2:2448/1" && e2e_fail "the listing still shows the node"
e2e_keys x
WALK_TARGET=2:2448/1 walk_wait_menu
e2e_keys E
e2e_expect_exit 0
e2e_pass
