#!/usr/bin/env bash
# Long filelists end to end on the demo setup. The boss's list has 65,000
# lines (a large file base's list, longer than the 39,950 lines an index once
# covered): Ende shows its last line with its number, a search finds a file
# in its tail and Enter takes it, a search without a hit goes to line 1, and
# Esc writes the request. Then a list of 3,276,751 lines: the index stops
# after 65535 pages with "Zu viele Einträge!" and Ende shows line 3,276,750.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

e2e_copy_demo
list=$E2E_WORK/FILES/ALLFILES.TXT
awk 'BEGIN { for (i = 0; i < 65000; i++)
  printf "F%05d.ZIP  %8d  01-02-96  Datei Nummer %d einer grossen Liste\r\n", i, i * 7, i }' >"$list"
touch -d '2024-01-02 03:04:06' "$list"
title="$(walk_pad "Zieladresse: 2:2490/100  ALLFILES.TXT" 75)"

walk_launch ./flox
walk_wait_menu
e2e_keys 2
e2e_wait_row 1 "${title}0"
e2e_wait_row 2 "F00000.ZIP         0  01-02-96  Datei Nummer 0 einer grossen Liste"
walk_key_to End 65000
e2e_wait_row 24 "F64999.ZIP    454993  01-02-96  Datei Nummer 64999 einer grossen Liste"
walk_key_to Home 1
walk_search_to F64321.ZIP 64322
e2e_keys Enter
e2e_wait_row 1 "$(walk_pad "$(walk_pad "Zieladresse: 2:2490/100  ALLFILES.TXT" 40)Ausgewählt: F64321.ZIP" 75)1"
walk_search_to NIRGENDS 1
e2e_wait_row 2 "F00000.ZIP         0  01-02-96  Datei Nummer 0 einer grossen Liste"
e2e_keys Escape
walk_wait_menu
e2e_expect_file "$E2E_WORK/QUEUE/Q-0021X6.02S" 'I F F64321.ZIP\r\n'
walk_quit

# ---- 3,276,751 lines: one more than 65535 pages hold.
awk 'BEGIN { for (i = 0; i < 3276751; i++) printf "L%d\r\n", i }' >"$list"
touch -d '2024-01-02 03:04:08' "$list"
walk_launch ./flox
e2e_wait_for "Zu viele Einträge!" 60
e2e_wait_for "Weiter mit Taste..."
e2e_keys x
walk_wait_menu
e2e_keys 2
e2e_wait_row 2 "L0"
# A number of seven digits ends in column 80.
e2e_keys End
e2e_wait_row 25 "$(walk_pad "                    Für Hilfe <F1> drücken" 73)3276750"
e2e_wait_row 24 "L3276749"
walk_key_to Home 1
e2e_keys f
e2e_wait_for "Suchen: "
e2e_type L3276749
e2e_keys Enter
e2e_wait_row 25 "$(walk_pad '                    Suchen nach "L3276749" mit <F3>' 73)3276750" 30
walk_search_to L3276750 1 30  # the line after the last page is not shown
e2e_keys Escape
walk_wait_menu
walk_quit
e2e_pass
