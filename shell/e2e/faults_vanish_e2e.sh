#!/usr/bin/env bash
# The nodelist and the filelist are deleted, emptied or cut short through the
# shell of menu 4 while FLOX runs, after their indexes were made. Menus 1 and
# 2 still open, page to the end and search without a crash; no row of the old
# text is shown for a line the file no longer has; Enter on such a line takes
# nothing; Esc leaves; a new filelist can be chosen; E ends with exit code 0.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

e2e_copy_demo
rm -f "$E2E_WORK/QUEUE/.gitkeep"
cp -r "$E2E_WORK" "$E2E_STATE/demo"
list=FILES/ALLFILES.TXT
list_lines=$(walk_line_count "$E2E_WORK/$list")
node_lines=$(walk_line_count "$E2E_WORK/NODELIST.350")
FILE_TITLE="$(walk_pad "Zieladresse: 2:2490/100  ALLFILES.TXT" 75)0"
NODE_TITLE="NODELIST.350                                        Zieladresse: 2:2490/100"
NODE_FIRST=";A FidoNet Nodelist for Friday, December 16, 2026 -- Day number 350 : 64252"

# A fresh demo, FLOX started, and a command typed into the shell of menu 4.
start_and_run_in_shell() {
  rm -rf "$E2E_WORK"/* && cp -r "$E2E_STATE/demo/." "$E2E_WORK/"
  walk_launch "COMSPEC=/bin/sh ./flox"
  walk_wait_menu
  e2e_keys 4
  e2e_wait_for "[FLOX-Shell]"
  e2e_type "$1; exit"
  e2e_keys Enter
  e2e_wait_gone "[FLOX-Shell]"
  walk_wait_menu
}

# Menu 2 on a filelist that has no line left: blank rows at the top and at
# the end, a search that finds nothing, Enter takes nothing, Esc leaves and
# leaves no queue entry behind.
expect_request_screen_on_lost_list() {
  e2e_keys 2
  e2e_wait_row 1 "$FILE_TITLE"
  e2e_wait_row 25 "$(walk_status_row 1)"
  walk_wait_rows_blank 2 24
  e2e_keys End
  e2e_wait_row 25 "$(walk_status_row "$list_lines")"
  walk_wait_rows_blank 2 24
  walk_search_to ARC272 1
  walk_wait_rows_blank 2 24
  e2e_keys Enter
  e2e_keys PPage
  e2e_wait_row 25 "$(walk_status_row 1 'Suchen nach "ARC272" mit <F3>')"
  e2e_screen | grep -qF "Ausgewählt:" && e2e_fail "Enter took a file from a line the list no longer has"
  e2e_keys Escape
  walk_wait_menu
  walk_expect_names "$E2E_WORK/QUEUE"
}

# The nodelist view on a nodelist that has no line left: blank rows, the end,
# a search, back to the box list (its names were looked up at start).
expect_nodelist_view_on_lost_list() {
  e2e_keys 1
  e2e_wait_row 3 "2:2490/100   Hub      Auenland Hub und Filebox           ALLFILES.TXT"
  e2e_keys F6
  e2e_wait_row 1 "$NODE_TITLE"
  walk_wait_rows_blank 2 24
  e2e_keys End
  walk_wait_status "$node_lines"
  walk_wait_rows_blank 2 24
  e2e_keys f
  e2e_type Eulen
  e2e_keys Enter
  walk_wait_status 1
  walk_wait_rows_blank 2 24
  e2e_keys F6
  e2e_wait_row 5 "2:2490/7     Pvt      Eulenkeller"
}

# ---- Both files deleted.
start_and_run_in_shell "rm $list NODELIST.350"
expect_request_screen_on_lost_list
expect_nodelist_view_on_lost_list
e2e_keys Escape
# The box's list is gone: FLOX asks; the user names another list.
e2e_wait_for "Für diese Box ist keine Fileliste vorhanden!"
e2e_wait_for "Soll die Fileliste angefordert werden?"
e2e_keys n
e2e_wait_for "Welche Fileliste soll eingelesen werden?"
e2e_type DATEIEN.LST
e2e_keys Enter
walk_wait_menu
e2e_keys 2
e2e_wait_row 1 "$(walk_pad "Zieladresse: 2:2490/100  DATEIEN.LST" 75)0"
e2e_wait_row 2 "$(walk_first_row "$E2E_WORK/FILES/DATEIEN.LST")"
e2e_keys End
walk_wait_status "$(walk_line_count "$E2E_WORK/FILES/DATEIEN.LST")"
e2e_keys Escape
walk_wait_menu
walk_quit

# ---- Both files emptied.
start_and_run_in_shell ": > $list; : > NODELIST.350"
expect_request_screen_on_lost_list
expect_nodelist_view_on_lost_list
e2e_keys Escape
# The list changed, so its index is made anew: an empty list stays on line 1.
walk_wait_menu
e2e_keys 2
e2e_wait_row 1 "$FILE_TITLE"
walk_wait_rows_blank 2 24
e2e_keys End
e2e_keys Down
e2e_keys NPage
walk_wait_status 1
e2e_keys Escape
walk_wait_menu
walk_quit

# ---- Both files cut short: the nodelist in the middle of a line, the
# filelist to its first 40 lines. The lines still there show; at the end,
# where the old index still points, the nodelist view shows blank rows.
# Leaving menu 1 chooses the filelist again, which makes its index anew, so
# menu 2 then ends at the list's new last line.
CUT="truncate -s 3000 NODELIST.350; head -n 40 $list > cut.tmp; cat cut.tmp > $list; rm cut.tmp"
start_and_run_in_shell "$CUT"
e2e_keys 1
e2e_wait_row 3 "2:2490/100   Hub      Auenland Hub und Filebox           ALLFILES.TXT"
e2e_keys F6
e2e_wait_row 2 "$NODE_FIRST"
e2e_keys End
walk_wait_status "$node_lines"
walk_wait_rows_blank 2 24
e2e_keys Home
e2e_wait_row 2 "$NODE_FIRST"
e2e_keys Escape
walk_wait_menu
e2e_keys 2
e2e_wait_row 2 "$(walk_first_row "$E2E_WORK/$list")"
e2e_keys End
walk_wait_status 40
e2e_wait_row 24 "$(tail -n 1 "$E2E_WORK/$list" | tr -d '\r' | sed 's/[[:space:]]*$//')"
e2e_keys Escape
walk_wait_menu
walk_quit

# A filelist cut short behind the index's back: Ende shows blank rows where
# the file has no lines any more, never the lines of the window loaded before
# under the line numbers of the old end.
start_and_run_in_shell "$CUT"
e2e_keys 2
e2e_wait_row 2 "$(walk_first_row "$E2E_WORK/$list")"
e2e_keys End
walk_wait_status "$list_lines"
walk_wait_rows_blank 2 24 5
e2e_keys Escape
walk_wait_menu
walk_quit
e2e_pass
