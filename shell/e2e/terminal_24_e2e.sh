#!/usr/bin/env bash
# FLOX in a terminal of 80x24, the size xterm, PuTTY, SSH logins and tmux open
# with: the memory screen's rows 2-25 fill the terminal (the main menu, menu 2
# with its status row and the request list, a prompt on the last row with
# the cursor in it, menu 3), and row 1 goes into the terminal's title
# (tmux's pane_title) under an xterm-like TERM or one whose terminfo entry
# has a status line, while TERM=linux leaves it out. A resize to 25 rows and back while the request screen is open
# switches at once; 23 rows are too few.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

pane_title() { e2e_tmux display -p -t main '#{pane_title}'; }
title_is() { [[ "$(pane_title)" == "$1" ]]; }
wait_title() { e2e_poll "$E2E_TIMEOUT" "the title is not: $1 (it is: $(pane_title))" title_is "$1"; }
cursor_at() { [[ "$(e2e_tmux display -p -t main '#{cursor_x},#{cursor_y}')" == "$1" ]]; }
wait_cursor() { e2e_poll "$E2E_TIMEOUT" "the cursor is not at $1" cursor_at "$1"; }
# The main menu shown one row up.
wait_menu_24() {
  e2e_wait_row 20 "                        E) Ende"
  e2e_wait_row 2 "                         Zieladresse: 2:2490/100"
}

FILE_TITLE="Zieladresse: 2:2490/100  ALLFILES.TXT  0"
e2e_copy_demo
e2e_start 80 24 TERM=xterm-256color
wait_menu_24
e2e_wait_row 15 "                        1) Zieladresse ändern"
wait_cursor "0,23"   # the menu's cursor on row 25, the terminal's last
wait_title "FLOX"

# ---- Menu 2: the filelist from the terminal's first row, the status row
# last, row 1 in the title.
e2e_keys 2
e2e_wait_row 1 "$WALK_DEMO_LIST_TOP"
e2e_wait_row 24 "$(walk_status_row 1)"
wait_title "$FILE_TITLE"
e2e_keys Down
e2e_wait_row 24 "$(walk_status_row 2)"
# A prompt on row 25, typed into with the cursor after the text.
e2e_keys s
e2e_wait_for "Suchen: "
e2e_type ARC272
e2e_wait_row 24 "$(walk_pad "Suchen:   ARC272" 74)2"
wait_cursor "16,23"
e2e_keys Enter
e2e_wait_row 24 "$(walk_status_row 10 'Suchen nach "ARC272" mit <F3>')"
e2e_keys Enter   # the file taken: said on row 1, so in the title
wait_title "Zieladresse: 2:2490/100  ALLFILES.TXT  Ausgewählt: ARC272.EXE  1"

# The request list.
e2e_keys F6
e2e_wait_row 2 "$(walk_list_row ARC272.EXE Immediate)"
wait_title "Zieladresse: 2:2490/100  Queue-Eintrag: Q-0021X6.02S  1"
e2e_wait_row 24 "$(walk_status_row 1)"

# ---- 25 rows and back while the request screen is open: row 1 comes and
# goes at once.
e2e_resize 80 25
e2e_wait_row 1 "$(walk_pad "Zieladresse: 2:2490/100  Queue-Eintrag: Q-0021X6.02S" 75)1"
e2e_wait_row 3 "$(walk_list_row ARC272.EXE Immediate)"
e2e_wait_row 25 "$(walk_status_row 1)"
e2e_resize 80 24
e2e_wait_row 2 "$(walk_list_row ARC272.EXE Immediate)"
e2e_wait_row 24 "$(walk_status_row 1)"
e2e_screen | grep -q "Queue-Eintrag" && e2e_fail "row 1 still shown on 24 rows"
# Too few rows: the message, then the screen again.
e2e_resize 80 23
e2e_wait_for "Bitte das Terminal auf mindestens 80x24 Zeichen vergrößern (jetzt 80x23)."
e2e_resize 80 24
e2e_wait_row 2 "$(walk_list_row ARC272.EXE Immediate)"
e2e_wait_row 24 "$(walk_status_row 1)"
e2e_keys Escape
wait_menu_24
e2e_expect_file "$E2E_WORK/QUEUE/Q-0021X6.02S" "I F ARC272.EXE\r\n"

# ---- Menu 3: the queue listing, its title row in the title.
e2e_keys 3
wait_title "E I N T R Ä G E  I M  Q U E U E V E R Z E I C H N I S"
e2e_wait_for "Mit beliebiger Taste zurück zum Hauptmenü"
e2e_screen | grep -q "E I N T R" && e2e_fail "the listing's title row shown on 24 rows"
e2e_keys x
wait_menu_24
e2e_keys E
e2e_expect_exit 0

# ---- TERM=tmux-256color names its own title sequence (terminfo's tsl).
e2e_start 80 24 TERM=tmux-256color
wait_menu_24
e2e_keys 2
e2e_wait_row 24 "$(walk_status_row 1)"
wait_title "Zieladresse: 2:2490/100  ALLFILES.TXT  1"   # ARC272.EXE waits in the queue
e2e_keys Escape
wait_menu_24
e2e_keys E
e2e_expect_exit 0

# ---- TERM=linux takes no title: row 1 is left out, the title stays.
e2e_start 80 24 TERM=linux
wait_menu_24
e2e_tmux select-pane -t main -T "the shell's own title"
e2e_keys 2
e2e_wait_row 1 "$WALK_DEMO_LIST_TOP"
e2e_wait_row 24 "$(walk_status_row 1)"
e2e_keys Down
e2e_wait_row 24 "$(walk_status_row 2)"
title_is "the shell's own title" || e2e_fail "TERM=linux: the title was set to: $(pane_title)"
e2e_keys Escape
wait_menu_24
e2e_keys E
e2e_expect_exit 0
e2e_pass
