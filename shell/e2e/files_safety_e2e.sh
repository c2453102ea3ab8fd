#!/usr/bin/env bash
# Files FLOX reads and writes never lose data. A queue entry that exists but
# cannot be read (another user's mode 600 file, a FIFO) is reported with
# "Fehler beim Lesen von", its whole path and the cause, and neither replaced nor removed, neither on leaving
# the request screen nor by the filelist request after "Ja"; a FIFO hangs
# neither menu 2 nor menu 3. A write-protected FLOX.CFG is not replaced (exit
# code 1), a symbolic link FLOX.CFG stays a link and its target is written, a
# file-size limit is a write failure with its message (no temporary file, the
# terminal restored). A failed queue write asks "Nochmal versuchen? (J/N)": J
# tries again, N leaves the old file as it was. Menu 3 pauses whenever the
# screen is full, so no entry scrolls away unseen.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

ENTRY=Q-0021X6.02S    # the queue entry of the demo's boss 2:2490/100
ENTRY7=Q-0021X6.007   # the queue entry of 2:2490/7, a box without a filelist
OLD='C P\r\nN F OLD.ZIP,PW\r\n; kept as it is\r\n'
NOBODY="setpriv --reuid=65534 --regid=65534 --clear-groups"
PAUSE="Weiter mit beliebiger Taste, Esc beendet"
BACK="Mit beliebiger Taste zurück zum Hauptmenü"
queue=$E2E_WORK/QUEUE
e2e_copy_demo
rm -f "$queue/.gitkeep"

walk_make_indexes

# ---- Another user's queue entry (root's, mode 600) for FLOX run as nobody.
if command -v setpriv >/dev/null; then
  chmod 755 "$E2E_ROOT"
  chmod 777 "$E2E_WORK" "$queue"  # nobody could replace or delete the entry
  chmod a+rw "$E2E_WORK/FLOX.CFG"
  chmod a+r "$E2E_WORK"/*.IDX
  printf "$OLD" > "$queue/$ENTRY"
  chmod 600 "$queue/$ENTRY"
  walk_snapshot "QUEUE/$ENTRY"

  # The visit: the message at entry, files taken, Esc: nothing written.
  walk_launch "$NOBODY ./flox"
  walk_wait_menu
  e2e_keys 2
  e2e_wait_for "Fehler beim Lesen von $queue/$ENTRY"
  e2e_wait_for "Keine Berechtigung für die Datei oder ihr Verzeichnis."
  e2e_wait_for "Weiter mit Taste..."
  e2e_keys x
  e2e_wait_row 2 "$WALK_DEMO_LIST_TOP"
  walk_take_arc272
  e2e_keys Escape
  walk_wait_menu
  walk_expect_unchanged
  walk_expect_names "$queue" "$ENTRY"
  walk_quit

  # "Ja" to the filelist question at start-up (the boss 2:2490/7 has no
  # list): the message on a row of its own below the answer, no request.
  sed -i 's#^BOSS .*#BOSS           2:2490/7\r#' "$E2E_WORK/FLOX.CFG"
  printf 'N F OTHER.ZIP\r\n' > "$queue/$ENTRY7"
  chmod 600 "$queue/$ENTRY7"
  walk_snapshot "QUEUE/$ENTRY" "QUEUE/$ENTRY7"
  walk_launch "$NOBODY ./flox"
  e2e_wait_for "Soll die Fileliste angefordert werden?"
  e2e_keys j
  e2e_wait_row 6 "Soll die Fileliste angefordert werden?         Ja"
  e2e_wait_row 7 "Fehler beim Lesen von $queue/$ENTRY7"
  e2e_wait_row 8 "Keine Berechtigung für die Datei oder ihr Verzeichnis."
  e2e_wait_row 9 "Weiter mit Taste..."
  e2e_keys x
  WALK_TARGET=2:2490/7 walk_wait_menu
  walk_expect_unchanged
  walk_expect_names "$queue" "$ENTRY" "$ENTRY7"
  walk_quit
  sed -i 's#^BOSS .*#BOSS           2:2490/100\r#' "$E2E_WORK/FLOX.CFG"
  rm -f "$queue/$ENTRY" "$queue/$ENTRY7"

  # ---- A write-protected FLOX.CFG (root's, mode 444): nobody's FLOX may not
  # replace it, though the directory would let a rename through.
  chown 0:0 "$E2E_WORK/FLOX.CFG"
  chmod 444 "$E2E_WORK/FLOX.CFG"
  walk_snapshot FLOX.CFG
  walk_launch "$NOBODY ./flox"
  walk_wait_menu
  walk_quit_config_unwritable
  walk_expect_unchanged
  walk_expect_no_temporary
  chmod 644 "$E2E_WORK/FLOX.CFG"
  chmod 755 "$E2E_WORK" "$queue"
else
  echo "note: setpriv is missing, the walks as another user are left out"
fi

# ---- A FIFO as the queue entry: menu 2 reports it and leaves it; menu 3
# lists the other entries and comes back.
mkfifo "$queue/$ENTRY"
printf 'I P\r\n' > "$queue/$ENTRY7"
walk_launch ./flox
walk_wait_menu
e2e_keys 2
e2e_wait_for "Fehler beim Lesen von $queue/$ENTRY"
e2e_wait_for "Unter diesem Namen steht keine gewöhnliche Datei."
e2e_keys x
e2e_wait_row 2 "$WALK_DEMO_LIST_TOP"
e2e_keys Escape
walk_wait_menu
[[ -p "$queue/$ENTRY" ]] || e2e_fail "the FIFO was replaced or removed"
e2e_keys 3
e2e_wait_for "$BACK"
e2e_wait_for "$ENTRY7"
e2e_screen_has "$ENTRY" && e2e_fail "the FIFO was listed"
e2e_keys x
walk_wait_menu
walk_quit
[[ -p "$queue/$ENTRY" ]] || e2e_fail "the FIFO was replaced or removed"
rm -f "$queue/$ENTRY" "$queue/$ENTRY7"

# ---- A symbolic link FLOX.CFG stays a link; the file it points to is
# written anew (the BOSS line in FLOX's spelling, the comment kept in its
# place, as on every write) and keeps its mode.
mkdir "$E2E_WORK/CONF"
{ printf '; the real file\r\n'; sed 's#^BOSS .*#boss\t2:2490/100\r#' "$E2E_WORK/FLOX.CFG"; } > "$E2E_WORK/CONF/real.cfg"
chmod 640 "$E2E_WORK/CONF/real.cfg"
rm "$E2E_WORK/FLOX.CFG"
ln -s CONF/real.cfg "$E2E_WORK/FLOX.CFG"
walk_launch ./flox
walk_wait_menu
walk_quit
[[ -L "$E2E_WORK/FLOX.CFG" && $(readlink "$E2E_WORK/FLOX.CFG") == CONF/real.cfg ]] ||
  e2e_fail "FLOX.CFG is no longer the link to CONF/real.cfg"
grep -q $'^boss\t' "$E2E_WORK/CONF/real.cfg" && e2e_fail "the link's target was not written"
[[ $(head -n 1 "$E2E_WORK/CONF/real.cfg") == $'; the real file\r' ]] || e2e_fail "the comment was not kept"
grep -q "^BOSS           2:2490/100"$'\r'"$" "$E2E_WORK/CONF/real.cfg" ||
  e2e_fail "the link's target lacks the BOSS line"
[[ $(stat -c %a "$E2E_WORK/CONF/real.cfg") == 640 ]] || e2e_fail "the target lost its mode"
walk_expect_no_temporary
rm "$E2E_WORK/FLOX.CFG"
mv "$E2E_WORK/CONF/real.cfg" "$E2E_WORK/FLOX.CFG"
chmod 644 "$E2E_WORK/FLOX.CFG"

# ---- A file-size limit of 0 blocks, the signal left as the shell has it:
# the queue write fails with its message, FLOX.CFG at the end with exit code 1.
printf "$OLD" > "$queue/$ENTRY"
walk_snapshot FLOX.CFG "QUEUE/$ENTRY"
walk_launch "(ulimit -f 0; exec ./flox)"
walk_wait_menu
walk_leave_with_write_failure "$queue/$ENTRY" "Die Datei überschreitet die erlaubte Dateigröße."
e2e_keys n
walk_wait_menu
walk_expect_unchanged
walk_expect_no_temporary
walk_quit_config_unwritable
walk_expect_unchanged
walk_expect_no_temporary

# The files of the walk's queue listing, newest first: a node with a negative
# number, then 30 entries of two lines each.
make_many_entries() {
  local base=1700000000 i
  rm -f "$queue"/Q*
  printf 'I P\r\n' > "$queue/Q4002000.00A"
  touch -d "@$base" "$queue/Q4002000.00A"
  LISTED=(Q4002000.00A)
  for i in $(seq 10 39); do
    printf 'I P\r\nN F FILE%s.ZIP\r\n' "$i" > "$queue/Q-0021X6.0$i"
    touch -d "@$((base - i))" "$queue/Q-0021X6.0$i"
    LISTED+=("Q-0021X6.0$i")
  done
}

# The file names each screen of the listing shows when it waits: 2 heading
# rows, then per file its header, one row per line and an empty row; a
# screen holds 24 rows above the prompt.
count_pages() {
  local rows=2 page=0 name lines r
  PAGES=("")
  for name in "${LISTED[@]}"; do
    lines=$(walk_line_count "$queue/$name")
    for ((r = 0; r < lines + 2; r++)); do
      if ((rows == 24)); then
        page=$((page + 1))
        rows=0
        PAGES[page]=""
      fi
      rows=$((rows + 1))
      ((r == 0)) && PAGES[page]+="$name "
    done
  done
}

for term in "" xterm-256color; do
  launch=./flox
  [[ -n "$term" ]] && launch="TERM=$term ./flox"

  # ---- A failed queue write and J: the directory is gone while the user
  # leaves; J tries again (and fails again) until it is back, then writes.
  printf "$OLD" > "$queue/$ENTRY"
  walk_launch "$launch"
  walk_wait_menu
  walk_leave_with_write_failure "$queue/$ENTRY" "Das Verzeichnis gibt es nicht." \
    mv "$queue" "$E2E_STATE/queue.away"
  if ((${#queue} + 23 < 80)); then
    # A row of its own each, below the status line it leaves standing.
    e2e_wait_row 22 "$(walk_status_row 10 'Suchen nach "ARC272" mit <F3>')"
    e2e_wait_row 23 "Fehler beim Öffnen von $queue/$ENTRY"
    e2e_wait_row 24 "Das Verzeichnis gibt es nicht."
  fi
  e2e_keys x   # no answer
  e2e_keys j
  e2e_wait_for "Nochmal versuchen? (J/N) Ja"
  e2e_wait_row 25 "Nochmal versuchen? (J/N)"
  mv "$E2E_STATE/queue.away" "$queue"
  e2e_keys J
  walk_wait_menu
  e2e_expect_file "$queue/$ENTRY" 'C P\r\nI F ARC272.EXE\r\nN F OLD.ZIP,PW\r\n; kept as it is\r\n'
  walk_expect_names "$queue" "$ENTRY"

  # ---- N: nothing is written, the old file stays as it was.
  printf "$OLD" > "$queue/$ENTRY"
  walk_snapshot "QUEUE/$ENTRY"
  walk_leave_with_write_failure "$queue/$ENTRY" "Das Verzeichnis gibt es nicht." \
    mv "$queue" "$E2E_STATE/queue.away"
  e2e_keys n
  walk_wait_menu
  [[ ! -e "$queue" ]] || e2e_fail "the missing queue directory was made"
  mv "$E2E_STATE/queue.away" "$queue"
  walk_expect_unchanged
  walk_expect_names "$queue" "$ENTRY"
  [[ -z $(find "$E2E_WORK" -name 'Q-*' -not -path "$queue/*") ]] || e2e_fail "a queue entry was written elsewhere"
  walk_expect_no_temporary
  walk_quit

  # ---- Menu 3 with many entries: it waits whenever the screen is full, and
  # every file's header stands on the screen at one of the waits.
  make_many_entries
  count_pages
  ((${#PAGES[@]} >= 4)) || e2e_fail "the listing should fill at least four screens"
  walk_launch "$launch"
  walk_wait_menu
  e2e_keys 3
  e2e_wait_row 1 "E I N T R Ä G E   I M   Q U E U E V E R Z E I C H N I S"
  for ((p = 0; p < ${#PAGES[@]}; p++)); do
    names=(${PAGES[p]})
    e2e_wait_for "${names[-1]}"
    if ((p + 1 < ${#PAGES[@]})); then
      e2e_wait_row 25 "$PAUSE"
    else
      e2e_wait_for "$BACK"
    fi
    screen=$(e2e_screen)
    for name in "${names[@]}"; do
      grep -qF "$name" <<< "$screen" || e2e_fail "screen $((p + 1)) lacks $name"
    done
    ((p == 0)) && { grep -q '^2:0/-10 ' <<< "$screen" || e2e_fail "the negative node lacks its sign"; }
    ((p + 1 < ${#PAGES[@]})) && e2e_keys Space
  done
  e2e_keys x
  walk_wait_menu

  # Esc at the first wait ends the listing there.
  e2e_keys 3
  e2e_wait_row 25 "$PAUSE"
  e2e_keys Escape
  e2e_wait_for "$BACK"
  names=(${PAGES[1]})
  e2e_screen_has "${names[-1]}" && e2e_fail "the listing went on after Esc"
  e2e_keys x
  walk_wait_menu
  walk_quit
  rm -f "$queue"/Q*
done
e2e_pass
