#!/usr/bin/env bash
# Every key of the request screen as terminals send it, under TERM=screen,
# xterm-256color and linux: keypad Enter (ESC O M, which TERM=screen's entry
# lacks) takes a file; the cursor keys in both forms (ESC [ A-D outside keypad
# mode, as a paste sends them, and ESC O A-D inside it) move, Left and Right do
# nothing; Pos1, Ende, Bild-auf and Bild-ab in tmux's and the raw forms; F1
# shows the help page in each form terminals send it (ESC O P, ESC [ 1 1 ~,
# ESC [ [ A), F3 finds the next hit, F6 switches views, and F2, F4, F5, F7 to
# F10 do nothing; Einf and Entf add and remove the poll and a request. A
# known sequence with more bytes behind it in one write is that key (four
# Downs pasted at once move, ESC [ B and a letter move). Every key waits for
# its effect, since the screen discards keys typed ahead.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

# Raw bytes as the terminal would send them (hex pairs).
raw() { e2e_tmux send-keys -t main -H "$@"; }
# Sends a key (tmux name or "raw:<hex pairs>"), then waits for the status row
# to end in the number.
key_to() {
  if [[ $1 == raw:* ]]; then
    # shellcheck disable=SC2086
    raw ${1#raw:}
  else
    e2e_keys "$1"
  fi
  walk_wait_status "$2"
}
# Sends a key that has no function here, waits until flox has handled it,
# and checks that the status row still ends in the number.
idle_key() {
  if [[ $1 == raw:* ]]; then
    # shellcheck disable=SC2086
    raw ${1#raw:}
  else
    e2e_keys "$1"
  fi
  walk_wait_idle
  walk_status_shows "$2" || e2e_fail "$term: $1 changed the screen"
}
# The number the status row ends in.
status_number() { e2e_screen | sed -n 25p | sed 's/[[:space:]]*$//' | awk '{print $NF}'; }

UP=("raw:1b 5b 41" "raw:1b 4f 41" Up)
DOWN=("raw:1b 5b 42" "raw:1b 4f 42" Down)
LEFT_RIGHT=("raw:1b 5b 44" "raw:1b 4f 44" "raw:1b 5b 43" "raw:1b 4f 43" Left Right)
HOME_KEYS=(Home "raw:1b 5b 31 7e" "raw:1b 4f 48")
END_KEYS=(End "raw:1b 5b 34 7e" "raw:1b 4f 46")
PAGE_DOWN=(NPage "raw:1b 5b 36 7e")
PAGE_UP=(PPage "raw:1b 5b 35 7e")
F1_KEYS=(F1 "raw:1b 4f 50" "raw:1b 5b 31 31 7e" "raw:1b 5b 5b 41")
IDLE_F_KEYS=(F2 F4 F5 F7 F8 F9 F10 "raw:1b 5b 5b 42" "raw:1b 5b 31 35 7e")
INSERT=(IC "raw:1b 5b 32 7e")
DELETE=(DC "raw:1b 5b 33 7e")
KEYPAD_ENTER="raw:1b 4f 4d"

lines=$(walk_line_count "$E2E_SOURCE/demo/FILES/ALLFILES.TXT")
list_title="$(walk_pad "Zieladresse: 2:2490/100  Queue-Eintrag: Q-0021X6.02S" 75)"

e2e_copy_demo
for term in screen xterm-256color linux; do
  rm -f "$E2E_WORK"/QUEUE/*
  e2e_start 80 25 "TERM=$term"
  walk_wait_menu
  e2e_keys 2
  e2e_wait_row 1 "$(walk_pad "Zieladresse: 2:2490/100  ALLFILES.TXT" 75)0"
  walk_wait_status 1

  # ---- The FileView.
  n=1
  for k in "${DOWN[@]}"; do n=$((n + 1)); key_to "$k" "$n"; done
  for k in "${UP[@]}"; do n=$((n - 1)); key_to "$k" "$n"; done
  # Left and Right have no function here (an ESC [ D read as Esc would have
  # left the screen).
  for k in "${LEFT_RIGHT[@]}"; do idle_key "$k" "$n"; done
  for i in 0 1 2; do key_to "${END_KEYS[i]}" "$lines"; key_to "${HOME_KEYS[i]}" 1; done
  key_to "${PAGE_DOWN[0]}" 24
  key_to "${PAGE_DOWN[1]}" 47
  key_to "${PAGE_UP[0]}" 24
  key_to "${PAGE_UP[1]}" 1

  # Sequences with more behind them in one write: four Downs pasted at once
  # move (the screen drops what was typed ahead of its next wait, so how far
  # depends on how the bytes arrive), and a Down with a letter behind it.
  raw 1b 5b 42 1b 5b 42 1b 5b 42 1b 5b 42
  e2e_poll "$E2E_TIMEOUT" "$term: four pasted Downs did not move" test "$(status_number)" != 1
  moved=$(status_number)
  ((moved >= 2 && moved <= 5)) || e2e_fail "$term: four pasted Downs moved to $moved"
  key_to Home 1
  for down in "1b 5b 42" "1b 4f 42"; do
    # shellcheck disable=SC2086
    raw $down 78
    walk_wait_status 2
    key_to Home 1
  done

  for k in "${F1_KEYS[@]}"; do
    if [[ $k == raw:* ]]; then raw ${k#raw:}; else e2e_keys "$k"; fi
    e2e_wait_for "File auswählen"
    e2e_keys x
    e2e_wait_gone "File auswählen"
    walk_wait_status 1
  done
  for k in "${IDLE_F_KEYS[@]}"; do idle_key "$k" 1; done
  e2e_wait_row 1 "$(walk_pad "Zieladresse: 2:2490/100  ALLFILES.TXT" 75)0"
  walk_search_to ARJ 11
  key_to F3 13

  # Keypad Enter takes the file under the cursor.
  walk_search_to ARC272 10
  # shellcheck disable=SC2086
  raw ${KEYPAD_ENTER#raw:}
  e2e_wait_for "Ausgewählt: ARC272.EXE"

  # ---- The ListView: F6 there and back, Einf and Entf on the poll row and
  # on a request row, the cursor keys in both forms.
  e2e_keys F6
  e2e_wait_row 1 "${list_title}1"
  e2e_wait_row 3 "$(walk_list_row ARC272.EXE Immediate)"
  key_to F6 10
  e2e_wait_row 1 "$(walk_pad "$(walk_pad "Zieladresse: 2:2490/100  ALLFILES.TXT" 40)Ausgewählt: ARC272.EXE" 75)1"
  e2e_keys F6
  e2e_wait_row 1 "${list_title}1"
  walk_wait_status 1
  for k in "${UP[@]}"; do key_to "$k" 0; key_to "${DOWN[0]}" 1; done
  for k in "${DOWN[@]}"; do key_to "$k" 2; key_to "${UP[1]}" 1; done
  for i in 0 1; do
    key_to "${UP[0]}" 0
    # shellcheck disable=SC2086
    [[ ${INSERT[i]} == raw:* ]] && raw ${INSERT[i]#raw:} || e2e_keys "${INSERT[i]}"
    e2e_wait_row 2 "$(walk_list_row Pollen Immediate)"
    # shellcheck disable=SC2086
    [[ ${DELETE[i]} == raw:* ]] && raw ${DELETE[i]#raw:} || e2e_keys "${DELETE[i]}"
    walk_wait_rows_blank 2 2
    key_to "${DOWN[1]}" 1
  done
  for i in 0 1; do
    key_to End 2
    # shellcheck disable=SC2086
    [[ ${INSERT[i]} == raw:* ]] && raw ${INSERT[i]#raw:} || e2e_keys "${INSERT[i]}"
    e2e_wait_for "Hinzufügen: "
    e2e_type "new$i.zip"
    e2e_keys Enter
    e2e_wait_row 4 "$(walk_list_row "NEW$i.ZIP" Immediate)"
    # shellcheck disable=SC2086
    [[ ${DELETE[i]} == raw:* ]] && raw ${DELETE[i]#raw:} || e2e_keys "${DELETE[i]}"
    walk_wait_rows_blank 4 4
  done
  e2e_wait_row 3 "$(walk_list_row ARC272.EXE Immediate)"

  e2e_keys Escape
  walk_wait_menu
  entry="$E2E_WORK/QUEUE/Q-0021X6.02S"
  [[ -f "$entry" ]] || e2e_fail "$term: no queue entry written"
  [[ "$(tr -d '\r' < "$entry")" == "I F ARC272.EXE" ]] || e2e_fail "$term: queue entry holds: $(cat -A "$entry")"
  e2e_keys E
  e2e_expect_exit 0
done
e2e_pass
