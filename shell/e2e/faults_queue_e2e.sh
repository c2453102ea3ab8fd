#!/usr/bin/env bash
# The queue directory fails while the user leaves the request screen: it is
# read-only, full, missing, or a plain file stands where it should be. Each
# time menu 2, Enter on a file and Esc show "Fehler beim Öffnen von" with the
# queue entry's whole path, the cause in German and "Nochmal versuchen? (J/N)";
# after N the old queue entry file stays byte for byte as it was, no temporary
# file is left in the directory, and FLOX goes on: the main menu comes back,
# the queue viewer still lists the old entry, and once the directory works
# again the next visit writes the file.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

ENTRY=Q-0021X6.02S   # the queue entry of the demo's boss 2:2490/100
OLD='I P\r\nC F OLD.ZIP,PW\r\n; a line kept as it is\r\n'
queue=$E2E_WORK/QUEUE
e2e_copy_demo
rm -f "$queue/.gitkeep"

# After the message: N brings the menu back; the queue viewer still works.
go_on_after_message() {
  e2e_keys x   # no answer
  e2e_keys n
  walk_wait_menu
  e2e_keys 3
  e2e_wait_for "E I N T R Ä G E   I M   Q U E U E V E R Z E I C H N I S"
  e2e_wait_for "Mit beliebiger Taste zurück zum Hauptmenü"
  if [[ -f "$queue/$ENTRY" ]]; then
    e2e_wait_for "$ENTRY"
    e2e_wait_for "OLD.ZIP,**"
  fi
  e2e_keys x
  walk_wait_menu
}

# Menu 2 with the queue directory unusable: said at entry with its whole
# path, then ARC272.EXE taken and Esc, and the failed write as above.
leave_without_queue_directory() {
  local cause=$1
  e2e_keys 2
  e2e_wait_for "Queue-Verzeichnis nicht gefunden: $queue"
  e2e_wait_for "Weiter mit Taste..."
  e2e_keys x
  e2e_wait_row 2 "$WALK_DEMO_LIST_TOP"
  walk_take_arc272
  e2e_keys Escape
  e2e_wait_for "Fehler beim Öffnen von $queue/$ENTRY"
  e2e_wait_for "$cause"
  e2e_wait_row 25 "Nochmal versuchen? (J/N)"
}

# A visit that must now succeed: the old lines stay, ARC272.EXE joins them.
write_works_again() {
  walk_open_demo_list
  walk_take_arc272
  e2e_keys Escape
  walk_wait_menu
  e2e_expect_file "$queue/$ENTRY" 'I P\r\nI F ARC272.EXE\r\nC F OLD.ZIP,PW\r\n; a line kept as it is\r\n'
  walk_expect_names "$queue" "$ENTRY"
}

if walk_mount_tmpfs "$queue" 16k; then
  # ---- Read-only queue directory (a read-only tmpfs).
  printf "$OLD" > "$queue/$ENTRY"
  walk_remount "$queue" ro
  walk_snapshot "QUEUE/$ENTRY"
  walk_launch ./flox
  walk_wait_menu
  walk_leave_with_write_failure "$queue/$ENTRY" "Das Dateisystem ist schreibgeschützt."
  walk_expect_unchanged
  walk_expect_names "$queue" "$ENTRY"
  go_on_after_message
  walk_remount "$queue" rw
  write_works_again
  walk_quit

  # ---- Full queue directory: the temporary file can be made, but its bytes
  # find no room; it must go again and the old entry must stay whole.
  printf "$OLD" > "$queue/$ENTRY"
  walk_fill "$queue"
  walk_snapshot "QUEUE/$ENTRY"
  walk_launch ./flox
  walk_wait_menu
  walk_leave_with_write_failure "$queue/$ENTRY" "Der Datenträger ist voll."
  walk_expect_unchanged
  walk_expect_names "$queue" "$ENTRY"
  go_on_after_message
  rm "$queue/$WALK_FILLER"
  write_works_again
  walk_quit
  umount "$queue"
else
  # ---- No tmpfs here: a file-size limit of 0 blocks (FLOX ignores SIGXFSZ,
  # so a write fails with EFBIG) makes every write fail like a full disk. The
  # indexes are made first, in a normal run, so the start-up writes nothing.
  echo "note: tmpfs refused, the full queue directory is simulated with RLIMIT_FSIZE"
  printf "$OLD" > "$queue/$ENTRY"
  walk_make_indexes
  printf "$OLD" > "$queue/$ENTRY"
  walk_snapshot "QUEUE/$ENTRY"
  walk_launch "(ulimit -f 0; exec ./flox)"
  walk_wait_menu
  walk_leave_with_write_failure "$queue/$ENTRY" "Die Datei überschreitet die erlaubte Dateigröße."
  walk_expect_unchanged
  walk_expect_names "$queue" "$ENTRY"
  go_on_after_message
  walk_quit_config_unwritable

  # ---- A read-only queue directory for an unprivileged user (root ignores
  # permissions): FLOX runs as nobody, the directory is not writable for it.
  if command -v setpriv >/dev/null; then
    chmod 755 "$E2E_ROOT"
    chmod 777 "$E2E_WORK"
    chmod 555 "$queue"
    chmod 644 "$queue/$ENTRY"
    chmod a+rw "$E2E_WORK"/*.IDX "$E2E_WORK/FLOX.CFG"
    walk_snapshot "QUEUE/$ENTRY"
    walk_launch "setpriv --reuid=65534 --regid=65534 --clear-groups ./flox"
    walk_wait_menu
    walk_leave_with_write_failure "$queue/$ENTRY" "Keine Berechtigung für die Datei oder ihr Verzeichnis."
    walk_expect_unchanged
    walk_expect_names "$queue" "$ENTRY"
    go_on_after_message
    walk_quit
    chmod 755 "$queue"
  fi
fi

# ---- Missing queue directory: nothing may be written anywhere else.
rm -rf "$queue"
walk_snapshot FLOX.CFG
walk_launch ./flox
walk_wait_menu
leave_without_queue_directory "Das Verzeichnis gibt es nicht."
[[ ! -e "$queue" ]] || e2e_fail "the missing queue directory was made"
[[ -z $(find "$E2E_ROOT" -name 'Q-*' -o -name '.flox-*') ]] ||
  e2e_fail "a queue entry or temporary file was written elsewhere: $(find "$E2E_ROOT" -name 'Q-*' -o -name '.flox-*')"
go_on_after_message
walk_quit

# ---- A plain file where the queue directory should be.
printf 'not a directory\r\n' > "$queue"
walk_snapshot QUEUE
walk_launch ./flox
walk_wait_menu
leave_without_queue_directory "Ein Teil des Pfades ist kein Verzeichnis."
walk_expect_unchanged
[[ -z $(find "$E2E_ROOT" -name 'Q-*' -o -name '.flox-*') ]] ||
  e2e_fail "a queue entry or temporary file was written elsewhere"
go_on_after_message
walk_quit
e2e_pass
