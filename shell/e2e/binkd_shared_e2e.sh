#!/usr/bin/env bash
# FLOX beside a binkd that runs as another user of a shared group, as Debian's
# binkd service (user and group ftn) does:
#
# 1. FLOX, run as an unprivileged member of the group, requests FILES from a
#    node of another zone than the outbound's own: the zone directory it makes
#    beside the setgid 2770 outbound is 2770 and in that group (not the 755
#    of the user's umask); a binkd run as another member of the group locks
#    the node there, sends the request to a second binkd on 127.0.0.1 and
#    removes what it sent.
# 2. A live .bsy (process 1) is never touched; a stale one (its process gone)
#    is named with its age and removed on J, and the .req written holds the
#    password as typed and gives others no permission; a .bsy untouched for 13
#    hours is stale too, and N leaves it and goes on as for a busy node.
# 3. Menu 3 shows a point directory with its 4D address, binkd's .hld and .try,
#    a .req without a flow file as waiting for the next session, and cuts a
#    long request name to the row.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"
source "$(dirname "$0")/fixtures/binkd_pair.sh"

for tool in setpriv useradd groupadd userdel groupdel; do
  command -v "$tool" >/dev/null ||
    e2e_fail "$tool is missing; the walk as other users needs it and does not skip"
done
[[ $(id -u) == 0 ]] || e2e_fail "the walk makes two users and a group and needs root"

SHARED=fxftn$$      # the group binkd and the user share
FLOX_USER=fxuser$$  # the user who runs FLOX
MAILER=fxbinkd$$    # the user binkd runs as
AS_FLOX="setpriv --reuid=$FLOX_USER --regid=$FLOX_USER --init-groups"
AS_MAILER="setpriv --reuid=$MAILER --regid=$MAILER --init-groups"

# The users and the group go with the walk's files.
shared_cleanup() {
  bp_cleanup
  userdel "$FLOX_USER" >/dev/null 2>&1
  userdel "$MAILER" >/dev/null 2>&1
  groupdel "$SHARED" >/dev/null 2>&1
  groupdel "$FLOX_USER" >/dev/null 2>&1
  groupdel "$MAILER" >/dev/null 2>&1
}
trap shared_cleanup EXIT
groupadd "$SHARED" || e2e_fail "cannot make the group $SHARED"
for user in "$FLOX_USER" "$MAILER"; do
  useradd -M -U -G "$SHARED" -d /nonexistent -s /usr/sbin/nologin "$user" ||
    e2e_fail "cannot make the user $user"
done

bp_setup
bp_publish FILES "the node's filelist"
ZONE_DIR=$BP_ROOT/caller/outb.002

# The spool: the outbound setgid 2770 in the shared group; its parent, where
# the zone directories are made, writable for the group but with no setgid
# bit, so nothing there takes the group by itself.
chmod 755 "$E2E_ROOT"
chgrp "$SHARED" "$BP_ROOT/caller" "$BP_OUTBOUND"
chmod 0770 "$BP_ROOT/caller"
chmod 2770 "$BP_OUTBOUND"
chown "$MAILER:$SHARED" "$BP_INBOUND" "$BP_ROOT/caller/in-unsecure"

# FLOX's boss is in zone 1, the outbound's own zone; the node asked lies in
# zone 2, so its files go into outb.002.
mkdir -p "$E2E_WORK/FILES" "$E2E_WORK/QUEUE"
printf 'BOSS.ZIP      10  die Liste des Bosses\r\n' > "$E2E_WORK/FILES/BOSS.LST"
printf 'FIRST.ZIP     14  die erste Datei\r\nSECOND.ZIP    15  die zweite\r\n' \
  > "$E2E_WORK/FILES/NODE1.LST"
e2e_write_config "BOSS 1:1/1" "FILELISTEN FILES" "D'BRIDGE-QUEUE QUEUE" \
  "OUTBOUND ../binkd/caller/outb" "NODE 1:1/1 BOSS.LST" "NODE 2:2448/1"
chown -R "$FLOX_USER" "$E2E_WORK"

# ---- 1. The zone directory FLOX makes, used by binkd as another user.
walk_launch "umask 022; $AS_FLOX ./flox"
WALK_TARGET=1:1/1 walk_wait_menu
e2e_wait_row 11 "                     ins Outbound        Version 3.5"
e2e_wait_for "3) Outbound ansehen"
e2e_screen | grep -q "Queue-Verzeichnis" && e2e_fail "the menu still speaks of the queue directory"
e2e_keys 1
e2e_wait_row 1 "$(walk_pad "Fido-Adressen, Boxnamen und Filelisten" 52)Zieladresse: 1:1/1"
walk_key_to Down 2
e2e_keys Enter
e2e_wait_for "Soll die Fileliste angefordert werden?"
e2e_keys j
WALK_TARGET=2:2448/1 walk_wait_menu
walk_quit

[[ -d "$ZONE_DIR" ]] || e2e_fail "no zone directory was made: $(ls -la "$BP_ROOT/caller")"
[[ $(stat -c %a "$ZONE_DIR") == 2770 ]] ||
  e2e_fail "the zone directory has the bits $(stat -c %a "$ZONE_DIR"), not 2770"
[[ $(stat -c %G "$ZONE_DIR") == "$SHARED" ]] ||
  e2e_fail "the zone directory is in the group $(stat -c %G "$ZONE_DIR"), not $SHARED"
[[ $(stat -c %U "$ZONE_DIR") == "$FLOX_USER" ]] || e2e_fail "the zone directory is not the user's"
e2e_expect_file "$ZONE_DIR/09900001.req" 'FILES\r\n'
e2e_expect_file "$ZONE_DIR/09900001.ilo" ''
for f in 09900001.req 09900001.ilo; do
  [[ $(stat -c '%a %G' "$ZONE_DIR/$f") == "660 $SHARED" ]] ||
    e2e_fail "$f in the zone directory: $(stat -c '%a %G' "$ZONE_DIR/$f"), not 660 $SHARED"
done
walk_expect_names "$BP_OUTBOUND"

# The calling binkd counts zone 1 as the outbound's own, as FLOX does.
bp_start_answer
sed -i "s#^domain fidonet \(.*\) 2\$#domain fidonet \1 1#" "$BP_ROOT/caller/binkd.cfg"
grep -q "^domain fidonet $BP_OUTBOUND 1\$" "$BP_ROOT/caller/binkd.cfg" ||
  e2e_fail "the caller's domain line was not changed"
timeout -k 5 "$((BP_DEADLINE * 3))" $AS_MAILER "$BP_BINKD" -p -c "$BP_ROOT/caller/binkd.cfg" \
  > "$BP_ROOT/caller/stdout" 2>&1 || bp_fail "the calling binkd (as $MAILER) ended with $?"
bp_stop_answer
bp_expect_request_line "FILES"
bp_expect_received FILES "the node's filelist"
left=$(ls -A "$ZONE_DIR")
[[ -z "$left" ]] || bp_fail "binkd as another user of the group left in outb.002: $left"

# ---- 2. Live and stale locks, as root in the outbound's own zone, now
# readable for every user.
chmod 2775 "$BP_OUTBOUND"
e2e_write_config "BOSS 2:2448/1" "FILELISTEN FILES" "D'BRIDGE-QUEUE QUEUE" \
  "OUTBOUND ../binkd/caller/outb" "NODE 2:2448/1 NODE1.LST"
BSY=$BP_OUTBOUND/09900001.bsy

# A running mailer's lock: the busy question only, the lock stays.
printf '1\n' > "$BSY"
walk_launch "umask 022; ./flox"
WALK_TARGET=2:2448/1 walk_wait_menu
e2e_keys 2
e2e_wait_row 25 "$(walk_status_row 1)"
e2e_keys Enter
e2e_wait_for "Ausgewählt: FIRST.ZIP"
e2e_keys Escape
e2e_wait_for "2:2448/1 ist gerade beim Mailer in Arbeit (BSY)"
e2e_wait_row 25 "Nochmal versuchen? (J/N)"
e2e_screen | grep -q "Verwaiste Sperre" && e2e_fail "a live lock was called stale"
e2e_keys n
WALK_TARGET=2:2448/1 walk_wait_menu
e2e_expect_file "$BSY" '1\n'
walk_expect_names "$BP_OUTBOUND" 09900001.bsy
walk_quit

# The lock of a process that has ended: named with its age, J removes it and
# writes; the password stays as typed and others may not read the .req.
gone=$(sh -c 'echo $$')
printf '%s\n' "$gone" > "$BSY"
walk_launch "umask 022; TERM=xterm-256color ./flox"
WALK_TARGET=2:2448/1 walk_wait_menu
e2e_keys 2
e2e_wait_row 25 "$(walk_status_row 1)"
e2e_keys Enter
e2e_wait_for "Ausgewählt: FIRST.ZIP"
e2e_keys F6
e2e_wait_row 3 "$(walk_list_row FIRST.ZIP Immediate)"
e2e_keys p
e2e_wait_for "Bitte Passwort eingeben:"
e2e_type Geheim
e2e_keys Enter
e2e_wait_row 3 "$(walk_list_row 'FIRST.ZIP,******' Immediate)"
e2e_keys Escape
e2e_wait_for "Verwaiste Sperre "
e2e_wait_for "09900001.bsy"
e2e_wait_for "der Prozess $gone läuft nicht mehr"
e2e_wait_for "Sek. alt"
e2e_wait_row 25 "Sperre entfernen und schreiben? (J/N)"
e2e_keys j
WALK_TARGET=2:2448/1 walk_wait_menu
e2e_expect_file "$BP_OUTBOUND/09900001.req" 'FIRST.ZIP !Geheim\r\n'
# The shared outbound's bits (2775: others may read): the .req with its
# password gives others nothing, the poll keeps their read bit.
[[ $(stat -c %a "$BP_OUTBOUND/09900001.req") == 660 ]] ||
  e2e_fail "the .req with a password has the bits $(stat -c %a "$BP_OUTBOUND/09900001.req"), not 660"
[[ $(stat -c %a "$BP_OUTBOUND/09900001.ilo") == 664 ]] ||
  e2e_fail "the .ilo has the bits $(stat -c %a "$BP_OUTBOUND/09900001.ilo"), not 664"
walk_expect_names "$BP_OUTBOUND" 09900001.req 09900001.ilo
walk_quit

# A lock nobody touched for 13 hours: stale too; N leaves it and goes on as
# for a busy node, and N there writes nothing.
printf '1\n' > "$BSY"
touch -d '13 hours ago' "$BSY"
walk_snapshot "../binkd/caller/outb/09900001.req"
walk_launch "./flox"
WALK_TARGET=2:2448/1 walk_wait_menu
e2e_keys 2
e2e_wait_row 25 "$(walk_status_row 1)"
walk_key_to Down 2
e2e_keys Enter
e2e_wait_for "Ausgewählt: SECOND.ZIP"
e2e_keys Escape
e2e_wait_for "(13 Std. 0 Min. alt, seit mindestens 12 Stunden nicht mehr erneuert)."
e2e_keys n
e2e_wait_for "2:2448/1 ist gerade beim Mailer in Arbeit (BSY)"
e2e_wait_row 25 "Nochmal versuchen? (J/N)"
e2e_keys n
WALK_TARGET=2:2448/1 walk_wait_menu
walk_expect_unchanged
e2e_expect_file "$BSY" '1\n'
walk_quit
rm -f "$BSY"

# ---- 3. Menu 3: what binkd will do.
LONG=A_VERY_LONG_REQUEST_NAME_THAT_GOES_ON_AND_ON_FOREVER.ZIP
mkdir "$BP_OUTBOUND/09900001.pnt"
printf 'POINT.ZIP\r\n' > "$BP_OUTBOUND/09900001.pnt/00000007.req"
: > "$BP_OUTBOUND/09900001.pnt/00000007.clo"
printf '%s' "$(($(date +%s) + 86400))" > "$BP_OUTBOUND/09900001.hld"
printf '\002\000\003\000\033connect: Connection refused' > "$BP_OUTBOUND/09900001.try"
printf 'WAITING.ZIP\r\n%s\r\n' "$LONG" > "$BP_OUTBOUND/00010002.req"
walk_launch "TERM=xterm-256color ./flox"
WALK_TARGET=2:2448/1 walk_wait_menu
e2e_keys 3
e2e_wait_for "E I N T R Ä G E   I M   O U T B O U N D"
e2e_wait_for "Mit beliebiger Taste zurück zum Hauptmenü"
e2e_screen | grep -q "^2:2448/1\.7 .* Crash  *09900001\.pnt/00000007$" ||
  e2e_fail "the point is not listed with its 4D address"
e2e_wait_for "File-Request         POINT.ZIP"
e2e_wait_for "Pollen               00000007.clo, 0 Dateien"
e2e_wait_for "Keine Anrufe bis "
e2e_wait_for "Letzter Versuch: connect: Connection refused"
e2e_screen | grep -q "^2:1/2 .* ohne Anruf  00010002$" || e2e_fail "the waiting node's header is wrong"
e2e_wait_for "Wartet auf die nächste Sitzung mit dem Node (kein Anruf)"
e2e_wait_for "File-Request         WAITING.ZIP"
e2e_wait_for "File-Request         A_VERY_LONG_REQUEST_NAME_TH"
e2e_screen | grep -q "AT_GOES_ON" && e2e_fail "a long request name wrapped into the next row"
e2e_screen | grep -q "Normal" && e2e_fail "a request without a flow file shows as Normal"
e2e_keys x
WALK_TARGET=2:2448/1 walk_wait_menu
walk_quit
e2e_pass
