#!/usr/bin/env bash
# Beside a running D'Bridge: while the request list is open, another process
# changes or deletes the node's queue entry file, or the queue directory is
# moved away and back. Leaving with Esc applies what the user did to the file
# as it is by then: lines another program appended stay, what the mailer
# carried out (the file deleted) is not queued again, and a queue directory
# missing at entry is said and its entry kept. The keys run once under the
# terminal's own TERM and once under TERM=xterm-256color.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

QUEUE=$E2E_WORK/QUEUE
ENTRY=$QUEUE/Q-0021W0.001
mkdir -p "$E2E_WORK/FILES" "$QUEUE"
printf 'FIRST.ZIP     14  die erste Datei\r\n' > "$E2E_WORK/FILES/NODE1.LST"
e2e_write_config "BOSS 2:2448/1" "FILELISTEN FILES" "D'BRIDGE-QUEUE QUEUE" "NODE 2:2448/1 NODE1.LST"

WALK_TARGET=2:2448/1
# Opens the request list of 2:2448/1 from the main menu.
open_list() { walk_open_request_list Q-0021W0.001 "$1"; }

walk_requests() {
  e2e_start 80 25 "$@"
  WALK_TARGET=2:2448/1 walk_wait_menu

  # Another program appends to the file while the list is open: its lines
  # stay, after the user's own.
  printf 'C P\r\nN F FIRST.ZIP\r\n' > "$ENTRY"
  open_list 1
  e2e_wait_row 2 "$(walk_list_row Pollen Crash)"
  e2e_wait_row 3 "$(walk_list_row FIRST.ZIP Normal)"
  printf 'N F SECOND.ZIP\r\nX Y eine fremde Zeile\r\n' >> "$ENTRY"
  walk_add_request THIRD.ZIP 4
  walk_leave_list
  e2e_expect_file "$ENTRY" \
    'C P\r\nN F FIRST.ZIP\r\nI F THIRD.ZIP\r\nN F SECOND.ZIP\r\nX Y eine fremde Zeile\r\n'

  # The mailer carries the entry out and deletes it while the list is open:
  # only what the user added in this visit is queued.
  printf 'C P\r\nN F FIRST.ZIP\r\n' > "$ENTRY"
  open_list 1
  e2e_wait_row 3 "$(walk_list_row FIRST.ZIP Normal)"
  rm "$ENTRY"
  walk_add_request FOURTH.ZIP 4
  walk_leave_list
  e2e_expect_file "$ENTRY" 'I F FOURTH.ZIP\r\n'
  # ... and with nothing added, nothing at all.
  open_list 1
  e2e_wait_row 3 "$(walk_list_row FOURTH.ZIP Immediate)"
  rm "$ENTRY"
  walk_leave_list
  walk_expect_names "$QUEUE"

  # The queue directory is missing at entry: said with its whole path; the
  # old entry, there again when the list is left, keeps its five lines.
  printf 'C P\r\nN F FIRST.ZIP\r\nN F SECOND.ZIP,PW\r\nI F FILES\r\nX Y fremd\r\n' > "$ENTRY"
  mv "$QUEUE" "$E2E_WORK/AWAY"
  e2e_keys 2
  e2e_wait_for "Queue-Verzeichnis nicht gefunden:"
  e2e_tmux capture-pane -p -J -t main | grep -qiF "Queue-Verzeichnis nicht gefunden: $QUEUE" ||
    e2e_fail "the message lacks the queue directory's whole path: $(e2e_screen)"
  e2e_wait_for "Weiter mit Taste..."
  e2e_keys x
  e2e_wait_row 25 "$(walk_status_row 1)"
  e2e_keys F6
  e2e_wait_row 25 "$(walk_status_row 1)"
  walk_rows_blank 2 24 || e2e_fail "the list of a missing queue directory is not empty"
  walk_add_request NEW.ZIP 3
  mv "$E2E_WORK/AWAY" "$QUEUE"
  walk_leave_list
  e2e_expect_file "$ENTRY" \
    'C P\r\nI F NEW.ZIP\r\nN F FIRST.ZIP\r\nN F SECOND.ZIP,PW\r\nI F FILES\r\nX Y fremd\r\n'
  rm -f "$ENTRY"

  e2e_keys E
  e2e_expect_exit 0
  e2e_end_session
}

walk_requests
walk_requests TERM=xterm-256color
e2e_pass
