#!/usr/bin/env bash
# The main job end to end on the demo setup: menu 2 shows the boss's filelist,
# Ende and Pos1 move, Enter takes three files, F6 shows the request list, one
# priority becomes Crash, one request gets a password, Einf on row 0 adds the
# poll, and Esc writes the queue entry file with CR LF line ends. Menu 3 then
# lists the entry with the password as asterisks. Every key waits for its
# effect, since the screen discards keys typed ahead.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

e2e_copy_demo
e2e_start 80 25
walk_wait_menu

e2e_keys 2
e2e_wait_row 1 "$(walk_pad "Zieladresse: 2:2490/100  ALLFILES.TXT" 75)0"
e2e_wait_row 25 "$(walk_status_row 1)"
e2e_wait_row 2 "$WALK_DEMO_LIST_TOP"

lines=$(walk_line_count "$E2E_WORK/FILES/ALLFILES.TXT")
walk_key_to End "$lines"
walk_key_to Home 1
for n in 2 3 4 5 6 7 8 9 10; do walk_key_to Down "$n"; done
e2e_keys Enter
e2e_wait_for "Ausgewählt: ARC272.EXE"
walk_key_to Down 11
e2e_keys Enter
e2e_wait_for "Ausgewählt: ARJ376.ZIP"
walk_key_to Down 12
walk_key_to Down 13
e2e_keys Enter
e2e_wait_row 1 "$(walk_pad "$(walk_pad "Zieladresse: 2:2490/100  ALLFILES.TXT" 40)Ausgewählt: ARJ415.TXT" 75)3"

e2e_keys F6
e2e_wait_row 1 "$(walk_pad "Zieladresse: 2:2490/100  Queue-Eintrag: Q-0021X6.02S" 75)3"
e2e_wait_row 3 "$(walk_list_row ARC272.EXE Immediate)"
e2e_wait_row 4 "$(walk_list_row ARJ376.ZIP Immediate)"
e2e_wait_row 5 "$(walk_list_row ARJ415.TXT Immediate)"
e2e_wait_row 25 "$(walk_status_row 1)"

e2e_keys n
e2e_wait_for "Neue Priorität (Normal/Crash/Immediate):"
e2e_keys c
e2e_wait_row 3 "$(walk_list_row ARC272.EXE Crash)"

walk_key_to Down 2
e2e_keys p
e2e_wait_for "Bitte Passwort eingeben:"
e2e_type geheim
e2e_wait_for "Bitte Passwort eingeben: ******"
e2e_keys Enter
e2e_wait_row 4 "$(walk_list_row 'ARJ376.ZIP,******' Immediate)"

walk_key_to Up 1
walk_key_to Up 0
e2e_keys IC
e2e_wait_row 2 "$(walk_list_row Pollen Immediate)"

e2e_keys Escape
walk_wait_menu
e2e_expect_file "$E2E_WORK/QUEUE/Q-0021X6.02S" \
  "I P\r\nC F ARC272.EXE\r\nI F ARJ376.ZIP,GEHEIM\r\nI F ARJ415.TXT\r\n"

e2e_keys 3
e2e_wait_for "E I N T R Ä G E   I M   Q U E U E V E R Z E I C H N I S"
e2e_wait_for "Q-0021X6.02S"
e2e_wait_for "ARJ376.ZIP,******"
e2e_wait_for "ARC272.EXE"
e2e_wait_for "ARJ415.TXT"
if e2e_screen | grep -q GEHEIM; then e2e_fail "the password shows in clear"; fi
e2e_wait_for "Mit beliebiger Taste zurück zum Hauptmenü"
e2e_keys x
e2e_wait_row 21 "                        E) Ende"
e2e_keys E
e2e_expect_exit 0
e2e_pass
