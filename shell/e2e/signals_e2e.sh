#!/usr/bin/env bash
# Signals while a screen waits for a key. SIGTERM and SIGHUP end FLOX as E
# does (signals_saved_e2e shows the queue entry and FLOX.CFG written): here
# the address screen after a box was deleted (FLOX.CFG written without it),
# a new box half typed, the search prompt, a help page, the filelist question
# at start-up and an error message: nothing half answered is stored, a
# question counts as N, nothing is half-written, no temporary file is left,
# the terminal is restored, the last screen printed, and FLOX ends with 128 +
# the signal. SIGINT and SIGQUIT from outside end FLOX with the terminal
# restored and nothing written. A terminal that goes away (the pane closed)
# ends FLOX too, instead of leaving it spinning. A terminal made too small in
# the middle of a screen shows the size message and, made large again, the
# same screen as before.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

walk_signal_setup

# Sends the signal to flox, then checks the end: the exit code, the terminal,
# the printed screen (a text that must still be seen, if given: only the rows
# down to the cursor's are printed), and the files.
signal_and_check() {
  local name=$1 code=$2 seen=$3
  e2e_signal "$name"
  e2e_expect_exit "$code"
  walk_expect_terminal_restored
  [[ -z "$seen" ]] || walk_wait_printed "$seen"
  walk_expect_unchanged
  walk_expect_names "$E2E_WORK/QUEUE" "$ENTRY"
  walk_expect_no_temporary
}

cp "$E2E_WORK/FLOX.CFG" "$E2E_STATE/FLOX.CFG.demo"

# ---- A new box half typed when the signal comes: nothing of it is stored,
# and FLOX.CFG, unchanged, is not written.
walk_start_watched "COMSPEC=/bin/sh ./flox"
e2e_keys 1
e2e_wait_row 2 "2:2490/0     Host     Netz Auenland                      MAILBOX.LST"
e2e_keys End
e2e_wait_row 25 "$(walk_status_row 5)"
e2e_keys IC
e2e_wait_for "Zieladresse: "
e2e_type "2:2490/20"
e2e_wait_for "2:2490/20"
signal_and_check TERM 143 ""

# ---- SIGINT (terminal's own TERM) and SIGQUIT (TERM=xterm-256color) from
# outside: the end at once, the terminal restored, the picks of the visit not
# written.
for sig in INT QUIT; do
  if [[ $sig == INT ]]; then code=130 launch="COMSPEC=/bin/sh ./flox"
  else code=131 launch="TERM=xterm-256color COMSPEC=/bin/sh ./flox"; fi
  walk_start_watched "$launch"
  walk_open_demo_list
  walk_take_arc272
  signal_and_check "$sig" "$code" "Ausgewählt: ARC272.EXE"
done

# ---- Address screen after an entry of the box table was deleted: FLOX.CFG
# is written without it.
walk_start_watched "COMSPEC=/bin/sh ./flox"
e2e_keys 1
e2e_wait_row 2 "2:2490/0     Host     Netz Auenland                      MAILBOX.LST"
e2e_keys DC
e2e_wait_row 2 "2:2490/100   Hub      Auenland Hub und Filebox           ALLFILES.TXT"
nodes_before=$(walk_node_lines)
walk_signal_saved HUP 129 "" FLOX.CFG
[[ "$(walk_node_lines)" == "$(grep -v '^2:2490/0 ' <<< "$nodes_before")" ]] ||
  e2e_fail "FLOX.CFG after the deletion holds: $(walk_node_lines)"
cp "$E2E_STATE/FLOX.CFG.demo" "$E2E_WORK/FLOX.CFG"

# ---- The search prompt of the request screen, half typed: no search, and the
# entry written as Esc would, as it was.
walk_start_watched
walk_open_demo_list
e2e_keys f
e2e_wait_for "Suchen: "
e2e_type halb
e2e_wait_for "Suchen:   halb"
signal_and_check TERM 143 "Suchen:   halb"

# ---- A help page of the nodelist view.
walk_start_watched
e2e_keys 1
e2e_wait_row 2 "2:2490/0     Host     Netz Auenland                      MAILBOX.LST"
e2e_keys F6
e2e_wait_row 1 "NODELIST.350                                        Zieladresse: 2:2490/100"
e2e_keys F1
e2e_wait_for "Weiter mit beliebiger Taste..."
signal_and_check HUP 129 ""

# ---- The filelist question at start-up (the boss has no list): no queue
# entry is written for an answer never given.
sed -i 's#^BOSS .*#BOSS           2:2490/7\r#' "$E2E_WORK/FLOX.CFG"
walk_snapshot "${FILES[@]}"
walk_launch ./flox
e2e_wait_for "Soll die Fileliste angefordert werden?"
signal_and_check TERM 143 "Soll die Fileliste angefordert werden?"
[[ ! -e "$E2E_WORK/QUEUE/Q-0021X6.007" ]] || e2e_fail "a filelist request was written"
sed -i 's#^BOSS .*#BOSS           2:2490/100\r#' "$E2E_WORK/FLOX.CFG"

# ---- An error message waiting for its key (the queue directory is a file):
# the question is answered N, nothing written.
mv "$E2E_WORK/QUEUE" "$E2E_STATE/queue"
printf 'not a directory\r\n' > "$E2E_WORK/QUEUE"
walk_snapshot FLOX.CFG FLOXNODE.IDX DEFAULT.IDX QUEUE
walk_launch ./flox
walk_wait_menu
e2e_keys 2
e2e_wait_for "Queue-Verzeichnis nicht gefunden: $E2E_WORK/QUEUE"
e2e_keys x
e2e_wait_row 2 "$WALK_DEMO_LIST_TOP"
walk_take_arc272
e2e_keys Escape
e2e_wait_for "Nochmal versuchen? (J/N)"
e2e_signal HUP
e2e_expect_exit 129
walk_expect_terminal_restored
walk_wait_printed "Fehler beim Öffnen von $E2E_WORK/QUEUE/$ENTRY"
walk_expect_unchanged
rm "$E2E_WORK/QUEUE"
mv "$E2E_STATE/queue" "$E2E_WORK/QUEUE"

# ---- The terminal goes away (the pane is closed) while the request screen
# waits: FLOX must end, not go on reading a terminal that is gone. (In a
# sanitizer build the leak checker's stop of all threads at the end can wait
# forever for a thread that the hangup's SIGCONT set running again, so it is
# left out of this one run.)
walk_start_watched "COMSPEC=/bin/sh ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 ./flox"
walk_open_demo_list
pid=$(e2e_flox_pid)
e2e_tmux kill-pane -t main
walk_expect_end_without_terminal "$pid"
walk_expect_unchanged
walk_expect_names "$E2E_WORK/QUEUE" "$ENTRY"

# ---- Too small in the middle of screens, then large again: the message
# names both sizes, and the same screen comes back.
shrink_and_grow() {
  local before after
  before=$(e2e_screen)
  e2e_resize 79 25
  e2e_wait_for "Bitte das Terminal auf mindestens 80x24 Zeichen vergrößern (jetzt 79x25)."
  e2e_resize 80 12
  e2e_wait_for "(jetzt 80x12)."
  e2e_resize 80 25
  e2e_wait_gone "Bitte das Terminal"
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while after=$(e2e_screen); [[ "$after" != "$before" ]] && ((SECONDS <= deadline)); do sleep 0.1; done
  [[ "$after" == "$before" ]] || e2e_fail "the screen did not come back as it was:
$(diff <(echo "$before") <(echo "$after"))"
}
walk_start_watched
shrink_and_grow
walk_open_demo_list
walk_search_to ARC272 10
shrink_and_grow
e2e_keys Enter
e2e_wait_for "Ausgewählt: ARC272.EXE"
e2e_keys F6
e2e_wait_for "Queue-Eintrag: $ENTRY"
shrink_and_grow
e2e_keys Escape
walk_wait_menu
e2e_keys 1
e2e_wait_row 2 "2:2490/0     Host     Netz Auenland                      MAILBOX.LST"
e2e_keys F6
e2e_wait_row 1 "NODELIST.350                                        Zieladresse: 2:2490/100"
e2e_keys End
walk_wait_status 304
shrink_and_grow
e2e_keys Escape
walk_wait_menu
walk_quit
e2e_expect_file "$E2E_WORK/QUEUE/$ENTRY" 'C P\r\nI F ARC272.EXE\r\nN F OLD.ZIP\r\n'
e2e_pass
