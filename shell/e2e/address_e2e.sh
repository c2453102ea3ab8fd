#!/usr/bin/env bash
# The address screen end to end on the demo setup: menu 1 opens the box list,
# F6 the nodelist, a search finds a town and F3 its next node, Einf gives that
# node a filelist name, Enter chooses it. The named list does not exist, so the
# filelist question follows: "N" and the name of a list that does exist. Menu 2
# then shows that node's list, and E writes FLOX.CFG with the node's new NODE
# line among the box table, sorted by address. Every key waits for its effect,
# since the screen discards keys typed ahead.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

e2e_copy_demo
e2e_start 80 25
walk_wait_menu

# Menu 1: the box list, sorted by address, the cursor on the first entry.
e2e_keys 1
e2e_wait_row 1 "$(walk_pad "Fido-Adressen, Boxnamen und Filelisten" 52)Zieladresse: 2:2490/100"
e2e_wait_row 2 "$(walk_pad "2:2490/0     Host     Netz Auenland" 57)MAILBOX.LST"
e2e_wait_row 3 "$(walk_pad "2:2490/100   Hub      Auenland Hub und Filebox" 57)ALLFILES.TXT"
e2e_wait_row 5 "2:2490/7     Pvt      Eulenkeller"
e2e_wait_row 25 "$(walk_status_row 1)"

# F6: the nodelist view from its first line.
e2e_keys F6
e2e_wait_row 1 "$(walk_pad "NODELIST.350" 52)Zieladresse: 2:2490/100"
e2e_wait_row 2 ";A FidoNet Nodelist for Friday, December 16, 2026 -- Day number 350 : 64252"
e2e_wait_row 25 "$(walk_status_row 1)"

# A search for a town, then F3 to its next node.
e2e_keys s
e2e_wait_for "Suchen: "
e2e_type kieselbach
e2e_keys Enter
e2e_wait_row 25 "$(walk_status_row 31 'Suchen nach "KIESELBACH" mit <F3>')"
e2e_wait_row 13 "$(walk_pad "2:2490/113" 22)Kaffeekiste"
e2e_keys F3
e2e_wait_row 25 "$(walk_status_row 33 'Suchen nach "KIESELBACH" mit <F3>')"
e2e_wait_row 13 "$(walk_pad "2:2490/119" 22)Datenschmiede"

# Einf: the node gets a filelist name, shown beside it from column 68.
e2e_keys IC
e2e_wait_for "Fileliste:"
e2e_type neu.lst
e2e_wait_for "Fileliste:  neu.lst"
e2e_keys Enter
e2e_wait_row 13 "$(walk_pad "$(walk_pad "2:2490/119" 22)Datenschmiede" 67)NEU.LST"

# Enter chooses the node. Its list is missing: the filelist question.
e2e_keys Enter
e2e_wait_for "Sie haben 2:2490/119 ausgewählt!"
e2e_wait_for "Soll die Fileliste angefordert werden?"
e2e_keys n
e2e_wait_for "Welche Fileliste soll eingelesen werden?"
e2e_type dateien.lst
e2e_keys Enter
e2e_wait_row 3 "                         Zieladresse: 2:2490/119"
e2e_wait_row 21 "                        E) Ende"

# Menu 2 shows that node's list.
e2e_keys 2
e2e_wait_row 1 "$(walk_pad "Zieladresse: 2:2490/119  DATEIEN.LST" 75)0"
e2e_wait_row 2 " Datenmuehle Hohenwald  (2:2490/2)"
e2e_keys Escape
e2e_wait_row 21 "                        E) Ende"

# Back in menu 1 the box list holds the new entry in its sorted place.
e2e_keys 1
e2e_wait_row 1 "$(walk_pad "Fido-Adressen, Boxnamen und Filelisten" 52)Zieladresse: 2:2490/119"
e2e_wait_row 4 "$(walk_pad "2:2490/119            Datenschmiede" 57)NEU.LST"
e2e_keys Escape
e2e_wait_for "Sie haben 2:2490/119 ausgewählt!"
e2e_keys n
e2e_wait_for "Welche Fileliste soll eingelesen werden?"
e2e_type dateien.lst
e2e_keys Enter
e2e_wait_row 21 "                        E) Ende"

# E writes FLOX.CFG: the box table as the screen left it, sorted by address.
walk_quit_writing_config "$(walk_demo_config "2:2490/0 MAILBOX.LST" "2:2490/100 ALLFILES.TXT" \
  "2:2490/119 NEU.LST" "2:2490/2 DATEIEN.LST" "2:2490/7 ")"
e2e_pass
