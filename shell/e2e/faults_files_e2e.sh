#!/usr/bin/env bash
# The program directory fails: FLOX.CFG cannot be written at the end (its
# directory read-only or full), and the index files cannot be made (the
# directory read-only or full at start, or a directory standing under the
# name FLOXNODE.IDX or a filelist index name). Each time: the message
# "Fehler beim Öffnen von"; at the end with FLOX.CFG's whole path and the
# cause, the question, N: exit code 1 and the terminal restored; for an index "Weiter mit Taste..." and FLOX
# working on with the index it built in memory; the old FLOX.CFG byte for byte
# as it was and no temporary file left behind.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

e2e_copy_demo
prog=$E2E_WORK/PROG
lines=$(walk_line_count "$E2E_WORK/FILES/ALLFILES.TXT")

# The program lives in PROG/ (its FLOX.CFG and indexes there); it is started
# from the working directory, which the demo's relative paths count from.
set_up_program_directory() {
  cp "$E2E_WORK/FLOX.CFG" "$prog/FLOX.CFG"
  ln -sf ../flox "$prog/flox"
}

# The end with a FLOX.CFG that cannot be written: message with the whole path
# and the cause given, the question, N: exit code 1, the terminal restored,
# the screen printed, the old file unchanged.
expect_config_failure_at_end() {
  walk_quit_config_unwritable "$prog/FLOX.CFG" "$1"
  walk_wait_printed "Fehler beim Öffnen von $prog/FLOX.CFG"
  walk_expect_unchanged
}

# Waits for an index message and answers it.
expect_index_message() {
  e2e_wait_for "Fehler beim Öffnen von $1"
  e2e_wait_for "Weiter mit Taste..."
  e2e_keys x
  e2e_wait_gone "Fehler beim Öffnen von $1"
}

# FLOX works on without index files: the box list with the names the
# nodelist gives, the nodelist view to its last line, the filelist to its
# last line.
expect_working_without_indexes() {
  local chosen_again=$1
  e2e_keys 1
  e2e_wait_row 3 "2:2490/100   Hub      Auenland Hub und Filebox           ALLFILES.TXT"
  e2e_keys F6
  e2e_wait_row 1 "NODELIST.350                                        Zieladresse: 2:2490/100"
  e2e_keys End
  e2e_wait_row 24 ";E Ende der Demo-Nodeliste"
  e2e_keys Escape
  [[ -n "$chosen_again" ]] && expect_index_message "$chosen_again"
  walk_wait_menu
  walk_open_demo_list
  e2e_keys End
  e2e_wait_row 25 "$(walk_status_row "$lines")"
  e2e_wait_row 24 "$(tail -n 1 "$E2E_WORK/FILES/ALLFILES.TXT" | tr -d '\r' | cut -c1-80 | sed 's/[[:space:]]*$//')"
  e2e_keys Escape
  walk_wait_menu
}

# Starts flox (the command line given) where neither index can be written:
# both messages, then FLOX works on without them.
start_without_indexes() {
  walk_launch "$1"
  expect_index_message FLOXNODE.IDX
  expect_index_message DEFAULT.IDX
  walk_wait_menu
  expect_working_without_indexes DEFAULT.IDX
}

if walk_mount_tmpfs "$prog" 1m; then
  set_up_program_directory

  # ---- FLOX.CFG's directory becomes read-only while FLOX runs.
  walk_launch ./PROG/flox
  walk_wait_menu
  walk_snapshot PROG/FLOX.CFG PROG/FLOXNODE.IDX PROG/DEFAULT.IDX
  walk_remount "$prog" ro
  expect_config_failure_at_end "Das Dateisystem ist schreibgeschützt."
  walk_expect_names "$prog" FLOX.CFG FLOXNODE.IDX DEFAULT.IDX flox
  walk_remount "$prog" rw

  # ---- FLOX.CFG's directory becomes full while FLOX runs: the temporary
  # file is made, its bytes find no room, and it must go again.
  walk_launch ./PROG/flox
  walk_wait_menu
  walk_snapshot PROG/FLOX.CFG PROG/FLOXNODE.IDX PROG/DEFAULT.IDX
  walk_fill "$prog"
  expect_config_failure_at_end "Der Datenträger ist voll."
  walk_expect_names "$prog" FLOX.CFG FLOXNODE.IDX DEFAULT.IDX flox

  # ---- Read-only program directory at start: neither FLOXNODE.IDX nor
  # DEFAULT.IDX can be made; FLOX says so and works on.
  rm -f "$prog/$WALK_FILLER" "$prog/FLOXNODE.IDX" "$prog/DEFAULT.IDX"
  walk_remount "$prog" ro
  walk_snapshot PROG/FLOX.CFG
  start_without_indexes ./PROG/flox
  expect_config_failure_at_end "Das Dateisystem ist schreibgeschützt."
  walk_expect_names "$prog" FLOX.CFG flox
  walk_remount "$prog" rw

  # ---- Full program directory at start: the same, and the temporary files
  # of both indexes are gone again.
  walk_fill "$prog"
  walk_snapshot PROG/FLOX.CFG
  start_without_indexes ./PROG/flox
  walk_expect_names "$prog" FLOX.CFG flox
  expect_config_failure_at_end "Der Datenträger ist voll."
  walk_expect_names "$prog" FLOX.CFG flox
  umount "$prog"
else
  # ---- No tmpfs here: a file-size limit of 0 blocks (FLOX ignores SIGXFSZ,
  # so a write fails with EFBIG) stands in for a full program directory.
  echo "note: tmpfs refused, the full directory is simulated with RLIMIT_FSIZE"
  mkdir -p "$prog"
  set_up_program_directory
  walk_snapshot PROG/FLOX.CFG
  start_without_indexes "(ulimit -f 0; exec ./PROG/flox)"
  walk_expect_names "$prog" FLOX.CFG flox
  expect_config_failure_at_end "Die Datei überschreitet die erlaubte Dateigröße."
  walk_expect_names "$prog" FLOX.CFG flox
fi

# ---- Directories stand under the index names: FLOXNODE.IDX at start, and
# 224902.IDX when the user chooses the box 2:2490/2 (DATEIEN.LST) in menu 1.
# The messages come, FLOX works on, the directories stay as they were, and
# FLOX.CFG is written at the end as usual.
rm -f "$E2E_WORK"/*.IDX
mkdir "$E2E_WORK/FLOXNODE.IDX" "$E2E_WORK/224902.IDX"
walk_launch ./flox
expect_index_message FLOXNODE.IDX
walk_wait_menu
expect_working_without_indexes ""
e2e_keys 1
e2e_wait_row 4 "2:2490/2              Datenmuehle                        DATEIEN.LST"
e2e_keys Down
e2e_wait_row 25 "$(walk_status_row 2)"
e2e_keys Down
e2e_wait_row 25 "$(walk_status_row 3)"
e2e_keys Enter
expect_index_message 224902.IDX
WALK_TARGET=2:2490/2 walk_wait_menu
e2e_keys 2
e2e_wait_row 1 "$(walk_pad "Zieladresse: 2:2490/2    DATEIEN.LST" 75)0"
e2e_keys End
e2e_wait_row 25 "$(walk_status_row "$(walk_line_count "$E2E_WORK/FILES/DATEIEN.LST")")"
e2e_keys Escape
WALK_TARGET=2:2490/2 walk_wait_menu
walk_quit
for d in FLOXNODE.IDX 224902.IDX; do
  [[ -d "$E2E_WORK/$d" && -z $(ls -A "$E2E_WORK/$d") ]] || e2e_fail "the directory $d was changed"
done
walk_expect_no_temporary
grep -q "^BOSS           2:2490/100"$'\r'"$" "$E2E_WORK/FLOX.CFG" || e2e_fail "FLOX.CFG was not written at the end"
e2e_pass
