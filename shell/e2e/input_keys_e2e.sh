#!/usr/bin/env bash
# Keys as real terminals send them, and what typed lines take. Under five TERM
# settings, Home and End (tmux's own and every raw form: ESC[1~, ESC[4~,
# ESC[7~, ESC[8~, ESC[H, ESC[F, ESC O H, ESC O F) are Pos1 and Ende at the
# main menu (they open nothing) and in both views of the request screen (they
# move, never leave); Alt and a letter and an escape sequence nobody decodes
# do nothing. Then Ctrl-Z, Tab, a blank and Esc at the prompts: the queue
# entry after "Hinzufügen:" and the password, and FLOX.CFG after the box
# table's questions, hold exactly what the prompts refused nothing of (an
# address typed with a blank and letters is shown as typed, then refused
# whole on Enter and asked for again). Every
# key waits for its effect, since the screens discard keys typed ahead (and
# an Esc followed at once by a letter is Alt and the letter); a key without
# one waits until flox is back at its key wait.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

# Raw bytes as the terminal would send them (hex pairs).
raw() { e2e_tmux send-keys -t main -H "$@"; }
# Sends a key (tmux name or "raw:<hex pairs>"), then waits for the status row
# to show the number.
key_to() {
  [[ $1 == raw:* ]] || { walk_key_to "$1" "$2"; return; }
  # shellcheck disable=SC2086
  raw ${1#raw:}
  e2e_wait_row 25 "$(walk_status_row "$2")"
}

HOME_SEQUENCES=("raw:1b 5b 31 7e" "raw:1b 5b 37 7e" "raw:1b 5b 48" "raw:1b 4f 48")
END_SEQUENCES=("raw:1b 5b 34 7e" "raw:1b 5b 38 7e" "raw:1b 5b 46" "raw:1b 4f 46")
UNDECODED=("1b 5b 34 32 7e" "1b 5b 31 3b 35 51" "1b 4f 35 5a")  # ESC[42~ ESC[1;5Q ESC O 5 Z
lines=$(walk_line_count "$E2E_SOURCE/demo/FILES/ALLFILES.TXT")

e2e_copy_demo
for term in xterm-256color xterm screen tmux-256color linux; do
  e2e_start 80 25 "TERM=$term"
  walk_wait_menu

  # The main menu: none of these opens anything, so "2" then opens the
  # request screen (Home read as ESC [ 1 ~ would have opened the address
  # screen, End as ESC [ 4 ~ the shell, an Esc-and-letter pair whatever the
  # letter names).
  e2e_keys Home End M-x M-q
  for k in "${HOME_SEQUENCES[@]}" "${END_SEQUENCES[@]}"; do raw ${k#raw:}; done
  for k in "${UNDECODED[@]}"; do raw $k; done
  e2e_keys 2
  e2e_wait_row 1 "$(walk_pad "Zieladresse: 2:2490/100  ALLFILES.TXT" 75)0"
  e2e_wait_row 25 "$(walk_status_row 1)"

  # The FileView: every form of Ende and Pos1 moves; Alt and undecoded
  # sequences leave the screen standing (a following Down moves).
  for i in 0 1 2 3; do
    key_to "${END_SEQUENCES[i]}" "$lines"
    key_to "${HOME_SEQUENCES[i]}" 1
  done
  key_to End "$lines"
  key_to Home 1
  n=1
  for k in M-x M-a "${UNDECODED[@]}"; do
    if [[ $k == M-* ]]; then e2e_keys "$k"; else raw $k; fi
    # Nothing shows that the key was handled: the Down must wait until it
    # was, or it arrives while the screen still handles the key and goes with
    # the keys typed ahead.
    walk_wait_idle
    n=$((n + 1))
    key_to Down "$n"
  done

  # The ListView: Pos1 and Ende take the cursor from row 0 to row 1.
  e2e_keys F6
  e2e_wait_row 1 "$(walk_pad "Zieladresse: 2:2490/100  Queue-Eintrag: Q-0021X6.02S" 75)0"
  for k in Home "${HOME_SEQUENCES[@]}" End "${END_SEQUENCES[@]}"; do
    key_to Up 0
    key_to "$k" 1
  done
  e2e_keys M-x
  walk_wait_idle
  key_to Up 0

  e2e_keys Escape
  walk_wait_menu
  [[ -z "$(ls "$E2E_WORK/QUEUE")" ]] || e2e_fail "$term: a queue entry was written"
done

# ---- Control keys at the request screen's prompts.
e2e_keys 2
e2e_wait_row 25 "$(walk_status_row 1)"
# "Suchen:" stops at column 74: the status number stays.
e2e_keys s
e2e_wait_for "Suchen: "
e2e_type "$(printf 'q%.0s' {1..70})"
e2e_wait_row 25 "Suchen:   $(printf 'q%.0s' {1..64})1"
e2e_keys Escape
e2e_wait_row 25 "$(walk_pad "Suchen: " 74)1"
e2e_keys Enter  # the empty search text matches line 0
e2e_wait_row 25 "$(walk_status_row 1 'Suchen nach "" mit <F3>')"

e2e_keys F6
e2e_wait_row 1 "$(walk_pad "Zieladresse: 2:2490/100  Queue-Eintrag: Q-0021X6.02S" 75)0"
e2e_keys IC
e2e_wait_for "Hinzufügen: "
e2e_type old
e2e_wait_for "Hinzufügen: old"
e2e_keys Escape
e2e_wait_row 25 "$(walk_pad "Hinzufügen: " 74)1"
e2e_keys a b C-z Tab C-a c . z i p
e2e_wait_row 25 "$(walk_pad "Hinzufügen: abc.zip" 74)1"
e2e_keys Enter
e2e_wait_row 3 "$(walk_list_row ABC.ZIP Immediate)"

e2e_keys p
e2e_wait_for "Bitte Passwort eingeben: "
e2e_keys p w C-z Tab Space x
e2e_wait_for "Bitte Passwort eingeben: ***"
e2e_keys Escape
e2e_wait_row 25 "$(walk_pad "Bitte Passwort eingeben: " 74)1"
e2e_keys p w C-z Tab Space x
e2e_wait_for "Bitte Passwort eingeben: ***"
e2e_keys Enter
e2e_wait_row 3 "$(walk_list_row 'ABC.ZIP,***' Immediate)"
e2e_keys Escape
walk_wait_menu
e2e_expect_file "$E2E_WORK/QUEUE/Q-0021X6.02S" "I F ABC.ZIP,PWX\r\n"

# ---- Control keys at the box table's questions, then FLOX.CFG.
e2e_keys 1
e2e_wait_row 2 "$(walk_pad "2:2490/0     Host     Netz Auenland" 57)MAILBOX.LST"
e2e_keys IC
e2e_wait_for "Fileliste: "
e2e_type wrong
e2e_wait_for "Fileliste:  wrong"
e2e_keys Escape
e2e_wait_row 25 "$(walk_pad "Fileliste: " 74)1"
e2e_keys m y Space l i s t C-z Tab . t x t
e2e_wait_row 25 "$(walk_pad "Fileliste:  mylist.txt" 74)1"
e2e_keys Enter
e2e_wait_row 2 "$(walk_pad "2:2490/0     Host     Netz Auenland" 57)MYLIST.TXT"

walk_key_to End 5
e2e_keys IC
e2e_wait_for "Zieladresse: "
e2e_type "2:24 90/5a-"
e2e_keys C-z Tab
e2e_wait_row 25 "$(walk_pad "Zieladresse:   2:24 90/5a-" 74)5"
e2e_keys Enter  # taken as typed: no address, refused and asked again
e2e_wait_for "Ungültige Adresse: 2:24 90/5a-"
e2e_keys Space
e2e_wait_row 25 "$(walk_pad "Zieladresse:" 74)5"
e2e_type "2:2490/5"
e2e_keys C-z Tab
e2e_wait_row 25 "$(walk_pad "Zieladresse:   2:2490/5" 74)5"
e2e_keys Enter
e2e_wait_for "Fileliste: "
e2e_keys n . l C-z s t Tab
e2e_wait_for "Fileliste:     n.lst"
e2e_keys Enter
e2e_wait_row 5 "$(walk_pad "2:2490/5" 57)N.LST"  # no such node in the nodelist: no box name
e2e_keys Escape
walk_wait_menu
walk_quit_writing_config "$(walk_demo_config "2:2490/0 MYLIST.TXT" "2:2490/100 ALLFILES.TXT" \
  "2:2490/2 DATEIEN.LST" "2:2490/5 N.LST" "2:2490/7 ")"
e2e_pass
