#!/usr/bin/env bash
# FLOX.CFG as a user writes it by hand: TABs, comments, blank lines, an
# unknown key, a NODE line FLOX cannot use, lower-case paths and a DEFAULT name
# that is too long. The start names the three lines FLOX cannot use (line
# number and text, one key wait); FLOX works with the rest (the lower-case
# paths find the demo's FILES, QUEUE and NODELIST.350); a request name typed
# with a blank gets the bell and reaches the queue entry as shown; E writes
# back every line in its place with the keys FLOX uses updated, and a second
# start and end gives the same file. A second FLOX on the same FLOX.CFG says
# so and ends with exit code 1 while the first goes on. A FLOX.CFG that
# nobody's FLOX may not write: its whole path, the cause, the question; J asks
# again, N ends with exit code 1 and the old file as it was.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

ENTRY=QUEUE/Q-0021X6.02S   # the queue entry of the boss 2:2490/100
NOBODY="setpriv --reuid=65534 --regid=65534 --clear-groups"
e2e_copy_demo
printf '%s\r\n' \
  $'; FLOX.CFG von Hand\tgeschrieben' \
  "" \
  $'BOSS\t2:2490/100' \
  $'Filelisten\tfiles' \
  "D'Bridge-Queue queue" \
  "NODLIST /home/fido/nodelist/NODELIST.*" \
  $'nodelist\tnodelist.*\t; die neueste' \
  "DEFAULT allfiles-of-the-boss.txt" \
  "; die Boxen" \
  $'NODE\t2:2490/100\tallfiles.txt' \
  "NODE 2:2490/2,DATEIEN.LST" \
  "NODE 2:2490/0 MAILBOX.LST ; die Mailbox" \
  "NODE 2:2490/7" > "$E2E_WORK/FLOX.CFG"
WRITTEN=$'; FLOX.CFG von Hand\tgeschrieben\r\n\r\nBOSS           2:2490/100\r\nFilelisten     files\r\n'
WRITTEN+=$'D\'Bridge-Queue queue\r\nNODLIST /home/fido/nodelist/NODELIST.*\r\n'
WRITTEN+=$'NODELIST       nodelist.*\t; die neueste\r\nDEFAULT allfiles-of-the-boss.txt\r\n; die Boxen\r\n'
# The box table as menu 1 left it, sorted by address, on the NODE lines'
# places; the Mailbox's comment goes with its box.
WRITTEN+=$'NODE           2:2490/0 MAILBOX.LST ; die Mailbox\r\nNODE 2:2490/2,DATEIEN.LST\r\n'
WRITTEN+=$'NODE           2:2490/100 ALLFILES.TXT\r\nNODE           2:2490/7 \r\n'

# The start: the three lines, each with its number, then one key wait.
expect_lines_named() {
  e2e_wait_row 3 "FLOX.CFG Zeile 6 nicht verstanden: NODLIST /home/fido/nodelist/NODELIST.*"
  e2e_wait_row 4 "FLOX.CFG Zeile 8 nicht verstanden: DEFAULT allfiles-of-the-boss.txt"
  e2e_wait_row 5 "FLOX.CFG Zeile 11 nicht verstanden: NODE 2:2490/2,DATEIEN.LST"
  e2e_wait_row 6 "Weiter mit Taste..."
  e2e_keys x
  walk_wait_menu
}

walk_launch ./flox
expect_lines_named

# The lower-case paths: the box names come from NODELIST.350, the filelist
# from FILES.
e2e_keys 1
e2e_wait_row 3 "2:2490/100   Hub      Auenland Hub und Filebox           ALLFILES.TXT"
e2e_keys Escape
walk_wait_menu
walk_open_demo_list

# "a b" typed as a request name: the blank rings the bell and is not taken.
e2e_keys F6
e2e_wait_for "Queue-Eintrag: Q-0021X6.02S"
e2e_keys IC
e2e_wait_for "Hinzufügen: "
e2e_type "a b"
e2e_wait_for "Hinzufügen: ab"
e2e_keys Enter
e2e_wait_row 3 "$(walk_list_row AB Immediate)"
e2e_keys Escape
walk_wait_menu
e2e_expect_file "$E2E_WORK/$ENTRY" 'I F AB\r\n'

# ---- A second FLOX on the same FLOX.CFG, in a window of its own: it says so
# and ends before it reads or writes anything; the first goes on.
walk_snapshot FLOX.CFG FLOXNODE.IDX
e2e_tmux new-window -d -t main -c "$E2E_WORK" \
  "./flox; echo \$? > '$E2E_STATE/exit2'; sleep 3600"
e2e_poll "$E2E_TIMEOUT" "the second flox did not end" test -s "$E2E_STATE/exit2"
[[ $(cat "$E2E_STATE/exit2") == 1 ]] || e2e_fail "the second flox ended with $(cat "$E2E_STATE/exit2")"
second_has() { e2e_tmux capture-pane -p -t main:1 | grep -qF -- "$1"; }
e2e_poll "$E2E_TIMEOUT" "the second flox did not say why" \
  second_has "FLOX läuft bereits mit der FLOX.CFG in $E2E_WORK/"
second_has "Lese Konfiguration" && e2e_fail "the second flox read FLOX.CFG"
e2e_tmux kill-window -t main:1
walk_expect_unchanged
walk_wait_menu
e2e_keys E
e2e_expect_exit 0
e2e_expect_file "$E2E_WORK/FLOX.CFG" "${WRITTEN//%/%%}"

# Any number of starts and ends: the same lines named, the same file.
walk_launch "env TERM=xterm-256color ./flox"
expect_lines_named
e2e_keys E
e2e_expect_exit 0
e2e_expect_file "$E2E_WORK/FLOX.CFG" "${WRITTEN//%/%%}"

# ---- FLOX.CFG in a directory nobody may write: the whole path, the cause
# and the question; J asks again, N ends with exit code 1, the file as it was.
if command -v setpriv >/dev/null; then
  chmod 755 "$E2E_ROOT" "$E2E_WORK"
  chmod a+r "$E2E_WORK"/*.IDX "$E2E_WORK/FLOX.CFG"
  walk_snapshot FLOX.CFG
  walk_launch "$NOBODY ./flox"
  expect_lines_named
  e2e_keys E
  e2e_wait_for "Fehler beim Öffnen von $E2E_WORK/FLOX.CFG"
  e2e_wait_for "Keine Berechtigung für die Datei oder ihr Verzeichnis."
  e2e_wait_row 25 "Nochmal versuchen? (J/N)"
  e2e_keys j
  e2e_wait_for "Nochmal versuchen? (J/N) Ja"
  e2e_wait_row 25 "Nochmal versuchen? (J/N)"
  e2e_keys n
  e2e_expect_exit 1
  walk_expect_terminal_restored
  walk_expect_unchanged
  walk_expect_no_temporary
else
  echo "note: setpriv is missing, the walk as another user is left out"
fi
e2e_pass
