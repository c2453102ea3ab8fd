#!/usr/bin/env bash
# The inbound pick-up: a point without a filelist for 2:2448/229 requests
# FILES; the answer CATBOX.ZIP arrives in binkd's inbound; the node chosen
# again shows the inbound, Enter on the ZIP takes its ALLFILES.TXT as
# 099000E5.LST, menu 2 shows its lines, and FLOX.CFG after E names the list
# for the node. Then a newer list replaces it by F9 in menu 2. The inbound
# stays as it was. The keys run once under the terminal's own TERM and once
# under TERM=xterm-256color.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

# A ZIP in the inbound named name, holding a read-me and ALLFILES.TXT with the
# lines given.
make_answer() {
  local name=$1
  shift
  local pack=$E2E_STATE/pack
  rm -rf "$pack" && mkdir -p "$pack"
  printf '%s\r\n' "$@" > "$pack/ALLFILES.TXT"
  printf 'Willkommen\r\n' > "$pack/LIESMICH.TXT"
  (cd "$pack" && zip -q "$E2E_WORK/in/$name" LIESMICH.TXT ALLFILES.TXT) || e2e_fail "zip failed"
}

inbound_walk() {
  rm -rf "$E2E_WORK/FILES" "$E2E_WORK/QUEUE" "$E2E_WORK/outb" "$E2E_WORK/in" "$E2E_WORK/FLOXLIST" "$E2E_WORK"/*.IDX
  mkdir -p "$E2E_WORK/FILES" "$E2E_WORK/QUEUE" "$E2E_WORK/outb" "$E2E_WORK/in"
  e2e_write_config "BOSS 2:2448/229" "FILELISTEN FILES" "D'BRIDGE-QUEUE QUEUE" "OUTBOUND outb" "INBOUND in"
  e2e_start 80 25 "$@"

  # No list and an empty inbound: the question as before; J requests FILES.
  e2e_wait_for "Soll die Fileliste angefordert werden?"
  e2e_keys j
  WALK_TARGET=2:2448/229 walk_wait_menu
  e2e_expect_file "$E2E_WORK/outb/099000e5.req" 'FILES\r\n'

  # The answer arrives; the node chosen again shows the inbound first.
  make_answer CATBOX.ZIP "FILE1.ZIP    100  die erste Datei" "FILE2.ZIP    200  die zweite Datei"
  touch -d '2026-12-17 10:00' "$E2E_WORK/in/CATBOX.ZIP"
  printf 'not a list\r\n' > "$E2E_WORK/in/OLD.PKT"
  touch -d '2026-12-16 10:00' "$E2E_WORK/in/OLD.PKT"
  local before
  before=$(cd "$E2E_WORK/in" && md5sum *)
  e2e_keys 1
  e2e_wait_for "Fido-Adressen, Boxnamen und Filelisten"
  e2e_keys Escape
  e2e_wait_for " Inbound: in"
  e2e_wait_for "CATBOX.ZIP               17.12.2026  10:00"
  e2e_wait_for "ALLFILES.TXT"
  e2e_wait_for "OLD.PKT"
  e2e_keys Enter
  WALK_TARGET=2:2448/229 walk_wait_menu
  e2e_expect_file "$E2E_WORK/FILES/099000E5.LST" \
    'FILE1.ZIP    100  die erste Datei\r\nFILE2.ZIP    200  die zweite Datei\r\n'

  # Menu 2 shows its lines.
  e2e_keys 2
  # The FILES request waits in the outbound: one request.
  e2e_wait_row 1 "$(walk_pad "$(walk_pad "Zieladresse: 2:2448/229" 25)099000E5.LST" 75)1"
  e2e_wait_row 2 "FILE1.ZIP    100  die erste Datei"
  e2e_wait_row 3 "FILE2.ZIP    200  die zweite Datei"

  # F1 names F9 while INBOUND is set.
  e2e_keys F1
  e2e_wait_for "neuere Fileliste aus dem Inbound"
  e2e_keys x
  e2e_wait_row 2 "FILE1.ZIP    100  die erste Datei"

  # F9: a newer list from the inbound replaces it, and its index is new.
  make_answer NEWCAT.ZIP "NEU1.ZIP    300  eine neue Datei" "NEU2.ZIP    400  noch eine" "NEU3.ZIP  5  die dritte"
  e2e_keys F9
  e2e_wait_for " Inbound: in"
  e2e_wait_for "NEWCAT.ZIP"
  e2e_keys Enter
  e2e_wait_row 2 "NEU1.ZIP    300  eine neue Datei"
  e2e_wait_row 4 "NEU3.ZIP  5  die dritte"
  e2e_keys Escape
  WALK_TARGET=2:2448/229 walk_wait_menu
  [[ "$(cd "$E2E_WORK/in" && md5sum CATBOX.ZIP OLD.PKT)" == "$before" ]] || e2e_fail "the inbound was changed"

  walk_quit_writing_config \
    'BOSS           2:2448/229\r\nFilelisten     FILES\r\nD'"'"'Bridge-Queue QUEUE\r\nOUTBOUND       outb\r\nINBOUND        in\r\nNODE           2:2448/229 099000E5.LST\r\n'
}

inbound_walk
inbound_walk TERM=xterm-256color
e2e_pass
