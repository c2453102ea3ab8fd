#!/usr/bin/env bash
# Paths end to end. FLOX runs in a start directory whose name holds "\"
# (bs\x, beside a directory bs/x), with a FILELISTEN value of 137 characters
# and a nodelist directory that holds NODELIST.362, an older NODELIST.355 and
# a newer, broken ZIP named NODELIST.Z62: the start names the ZIP in its
# message and waits for a key, the nodelist view shows NODELIST.362, the
# filelist is found at both starts, and FLOX.CFG comes back into bs\x with
# the whole directory in it, also after the queue viewer made the queue
# directory current. Then a plain `flox` found through PATH, started from
# another directory, reads and writes the FLOX.CFG beside its program file.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

# ---- The start directory bs\x

START="$E2E_WORK/bs"'\'"x"
LONG=$(printf 'L%.0s' {1..131})
FILES_VALUE='FILES\'"$LONG"            # 137 characters
((${#FILES_VALUE} == 137)) || e2e_fail "the FILELISTEN value has ${#FILES_VALUE} characters"
mkdir -p "$START/QUEUE" "$START/NODELIST" "$START/FILES/$LONG" "$E2E_WORK/bs/x"
cp "$E2E_WORK/flox" "$START/flox"
printf 'ONE.ZIP     1234  the first file\r\n' > "$START/FILES/$LONG/ALLFILES.TXT"
printf '%s\r\n' "BOSS 2:2490/100" "FILELISTEN $FILES_VALUE" "D'BRIDGE-QUEUE QUEUE" \
  'NODELIST NODELIST\NODELIST.*' "NODE 2:2490/100 ALLFILES.TXT" > "$START/FLOX.CFG"

nodelist() {
  printf '%s\r\n' ";A FidoNet Nodelist, $1" "Zone,2,Europe,Town,Sysop,-Unpublished-,300,CM" \
    "Host,2490,$2,Town,Sysop,-Unpublished-,300,CM" "Hub,100,$3,Town,Sysop,-Unpublished-,300,CM"
}
nodelist "last week" Netz_Alt Alter_Hub > "$START/NODELIST/NODELIST.355"
nodelist "this week" Netz_Auenland Auenland_Hub > "$START/NODELIST/NODELIST.362"
# This week's list packed: a ZIP, newer than both lists, but cut after its
# first header.
{ printf 'PK\003\004\024\000\000\000\010\000\000\000\000\000'; printf 'NODELIST.362,Zip,Bytes,\r\n'; } \
  > "$START/NODELIST/NODELIST.Z62"
touch -d '2026-12-11 12:00' "$START/NODELIST/NODELIST.355"
touch -d '2026-12-18 12:00' "$START/NODELIST/NODELIST.362"
touch -d '2026-12-19 12:00' "$START/NODELIST/NODELIST.Z62"

# From the main menu: the box name comes from NODELIST.362 and the nodelist
# view shows that file (its first row too, when given); menu 2 shows the
# filelist in the directory of 137 characters.
visit_nodelist_and_filelist() {
  e2e_keys 1
  e2e_wait_row 2 "$(walk_pad "2:2490/100   Hub      Auenland Hub" 57)ALLFILES.TXT"
  e2e_keys F6
  e2e_wait_row 1 "$(walk_pad 'NODELIST\NODELIST.362' 52)Zieladresse: 2:2490/100"
  [[ -z "${1:-}" ]] || e2e_wait_row 2 "$1"
  e2e_keys Escape
  walk_wait_menu
  e2e_keys 2
  e2e_wait_for "ONE.ZIP     1234  the first file"
  e2e_keys Escape
  walk_wait_menu
}

# The broken ZIP is named at every start, and a key goes on with NODELIST.362.
pass_broken_zip() {
  e2e_wait_for "Archiv NODELIST.Z62 beschädigt oder unvollständig, übergangen."
  e2e_wait_for "Weiter mit Taste..."
  e2e_keys x
}

WALK_DIR="$START" walk_launch ./flox
pass_broken_zip
walk_wait_menu
visit_nodelist_and_filelist ";A FidoNet Nodelist, this week"

# The queue viewer makes the queue directory current; E then writes FLOX.CFG.
e2e_keys 3
e2e_wait_for "Mit beliebiger Taste zurück zum Hauptmenü"
e2e_keys x
walk_wait_menu
e2e_keys E
e2e_expect_exit 0
written="BOSS           2:2490/100\r\nFilelisten     FILES\\\\$LONG\r\nD'Bridge-Queue QUEUE\r\nNODELIST       NODELIST\\\\NODELIST.*\r\nNODE           2:2490/100 ALLFILES.TXT\r\n"
e2e_expect_file "$START/FLOX.CFG" "$written"
[[ -f "$START/FLOXNODE.IDX" ]] || e2e_fail "FLOXNODE.IDX is not beside FLOX.CFG"
for wrong in "$START/QUEUE/FLOX.CFG" "$E2E_WORK/bs/x/FLOX.CFG" "$E2E_WORK/FLOX.CFG"; do
  [[ ! -e "$wrong" ]] || e2e_fail "FLOX.CFG written to $wrong"
done

# The second start (in a terminal that calls itself xterm-256color) reads
# the written lines whole: the same nodelist, the same filelist.
WALK_DIR="$START" walk_launch "env TERM=xterm-256color ./flox"
pass_broken_zip
walk_wait_menu
visit_nodelist_and_filelist
e2e_keys E
e2e_expect_exit 0
e2e_expect_file "$START/FLOX.CFG" "$written"

# ---- A plain `flox` found through PATH, started from another directory

PROGRAM="$E2E_ROOT/fido/bin"
DECOY="$E2E_ROOT/decoy"
ELSEWHERE="$E2E_ROOT/elsewhere"
mkdir -p "$PROGRAM" "$DECOY" "$ELSEWHERE"
cp "$E2E_WORK/flox" "$PROGRAM/flox"
printf '%s\r\n' "BOSS 2:2490/100" "NODE 2:2490/100 A.LST" > "$PROGRAM/FLOX.CFG"
# An earlier PATH entry whose flox is no program: the shell passes it over.
printf 'not a program\n' > "$DECOY/flox"
chmod 644 "$DECOY/flox"
printf 'BOSS 1:1/1\r\n' > "$DECOY/FLOX.CFG"
printf 'TWO.ZIP      567  the second file\r\n' > "$ELSEWHERE/A.LST"

WALK_DIR="$ELSEWHERE" walk_launch "env PATH=$(printf '%q' "$DECOY:$PROGRAM:$PATH") flox"
walk_wait_menu
e2e_keys 2
e2e_wait_for "TWO.ZIP      567  the second file"
e2e_keys Escape
walk_wait_menu
e2e_keys E
e2e_expect_exit 0
e2e_expect_file "$PROGRAM/FLOX.CFG" "BOSS           2:2490/100\r\nNODE           2:2490/100 A.LST\r\n"
[[ ! -e "$ELSEWHERE/FLOX.CFG" ]] || e2e_fail "FLOX.CFG written to the start directory"
e2e_expect_file "$DECOY/FLOX.CFG" "BOSS 1:1/1\r\n"
e2e_pass
