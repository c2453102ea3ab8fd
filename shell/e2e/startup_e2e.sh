#!/usr/bin/env bash
# Start-up and main menu in a real terminal: a directory without FLOX.CFG ends
# with its message and exit code 1; on the demo FLOX shows the boss as its
# destination, a key without function keeps the menu, menu 4 opens a shell
# with the FLOX prompt and "exit" brings the whole menu back, and E writes
# FLOX.CFG back with its comments in place and ends with exit code 0.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

# No FLOX.CFG beside the program.
e2e_start
e2e_wait_for "Lese Konfiguration...Die Datei FLOX.CFG gibt es im angegebenen Verzeichnis nicht"
e2e_expect_exit 1
e2e_end_session

# The demo setup.
e2e_copy_demo
e2e_start 80 25 COMSPEC=/bin/sh
walk_wait_menu

e2e_keys x
e2e_wait_row 16 "                        1) Zieladresse ändern"

# Menu 4: the shell, which may change its own directory only.
e2e_keys 4
e2e_wait_for "[FLOX-Shell] $E2E_WORK>"
e2e_type 'cd / && echo "shell in $PWD"'
e2e_keys Enter
e2e_wait_for "shell in /"
e2e_type 'exit'
e2e_keys Enter
e2e_wait_gone "[FLOX-Shell]"
e2e_wait_row 3 "                         Zieladresse: 2:2490/100"
e2e_wait_row 5 "                    ██▀▀▀▀▀  ██       ▄█▀▀▀█▄  ██   ██"
e2e_wait_row 10 "                     Filerequest aus einer Fileliste"
e2e_wait_row 16 "                        1) Zieladresse ändern"
e2e_wait_row 19 "                        4) DOS-Shell"
e2e_wait_row 21 "                        E) Ende"

walk_quit_writing_config "$(walk_demo_config "2:2490/100 ALLFILES.TXT" "2:2490/2 DATEIEN.LST" \
  "2:2490/0 MAILBOX.LST" "2:2490/7 ")"
e2e_pass
