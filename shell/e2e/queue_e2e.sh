#!/usr/bin/env bash
# The queue directory in a real terminal: menu 3 lists every queue entry file
# of the demo's queue directory, newest first, with the address decoded from
# the name, date, time, size, "Gelöscht" for a deleted entry, and one line per
# line of the file (passwords as asterisks); a zone above 35 is not listed;
# a key returns to the main menu and nothing on disk has changed. Then the
# filelist request for a box without a list, answered "Ja" at start-up, joins
# the node's existing queue entry instead of replacing it.
source "$(dirname "$0")/harness.sh" "$1"

queue=$E2E_WORK/QUEUE
e2e_copy_demo
mkdir -p "$queue"
printf 'I P\r\nC F FILES\r\nN F SECRET.ZIP,GEHEIM\r\n' > "$queue/Q-0021UY.02S"
printf 'H R +ECHO.GER\r\n' > "$queue/QD00102S.010"
printf 'I P\r\n' > "$queue/Q-01000A.001"
touch -d '1991-12-24 14:06:00 UTC' "$queue/Q-0021UY.02S"
touch -d '1991-12-24 14:05:00 UTC' "$queue/QD00102S.010"
touch -d '1991-12-24 14:07:00 UTC' "$queue/Q-01000A.001"
cp -p -r "$queue" "$E2E_STATE/queue-before"

# Rows as the viewer builds them: header fields and entry fields by column.
header() { printf '%-19s%-12s%-5s%14s  %s' "$1" "$2" "$3" "$4" "$5"; }
entry() { printf '%-19s%-12s%-21s%s' '    "' "${1-}" "${2-}" "${3-}" | sed 's/[[:space:]]*$//'; }

e2e_start 80 25 TZ=UTC
e2e_wait_row 21 "                        E) Ende"
e2e_keys 3
e2e_wait_row 1 "E I N T R Ä G E   I M   Q U E U E V E R Z E I C H N I S"
e2e_wait_row 2 ""
e2e_wait_row 3 "$(header 2:2410/100 24.12.91 14:06 39 Q-0021UY.02S)"
e2e_wait_row 4 "$(entry Immediate Pollen)"
e2e_wait_row 5 "$(entry Crash File-Request FILES)"
e2e_wait_row 6 "$(entry Normal File-Request 'SECRET.ZIP,******')"
e2e_wait_row 7 ""
e2e_wait_row 8 "$(header 1:100/36 24.12.91 14:05 15 'QD00102S.010  ')Gelöscht"
e2e_wait_row 9 "$(entry Hold AREAFIX-Request +ECHO.GER)"
e2e_wait_row 10 ""
e2e_wait_row 11 "Mit beliebiger Taste zurück zum Hauptmenü"
e2e_screen | grep -qF "Q-01000A.001" && e2e_fail "a zone above 35 was listed"
e2e_screen | grep -qF "GEHEIM" && e2e_fail "a password was shown"

e2e_keys x
e2e_wait_row 16 "                        1) Zieladresse ändern"
e2e_wait_row 3 "                         Zieladresse: 2:2490/100"
diff -r "$E2E_STATE/queue-before" "$queue" >/dev/null || e2e_fail "the viewer changed the queue directory"
[[ "$(stat -c %Y "$queue/Q-0021UY.02S")" == "$(stat -c %Y "$E2E_STATE/queue-before/Q-0021UY.02S")" ]] ||
  e2e_fail "the viewer touched a queue file"
e2e_keys E
e2e_expect_exit 0
e2e_end_session

# The demo box 2:2490/7 has no filelist. As boss, it is asked for at start-up;
# "Ja" adds the request for FILES to the poll and request it already has.
sed -i 's#^BOSS .*#BOSS           2:2490/7\r#' "$E2E_WORK/FLOX.CFG"
printf 'C P\r\nN F OLD.ZIP,PW\r\n; kept as it is\r\n' > "$queue/Q-0021X6.007"
e2e_start 80 25 TZ=UTC
e2e_wait_for "Soll die Fileliste angefordert werden?"
e2e_keys j
e2e_wait_row 21 "                        E) Ende"
e2e_expect_file "$queue/Q-0021X6.007" 'C P\r\nN F OLD.ZIP,PW\r\nI F FILES\r\n; kept as it is\r\n'
e2e_keys 3
e2e_wait_row 1 "E I N T R Ä G E   I M   Q U E U E V E R Z E I C H N I S"
e2e_wait_row 4 "$(entry Crash Pollen)"
e2e_wait_row 5 "$(entry Normal File-Request 'OLD.ZIP,**')"
e2e_wait_row 6 "$(entry Immediate File-Request FILES)"
e2e_wait_row 7 "$(entry)"
[[ "$(e2e_screen | sed -n 3p)" == "2:2490/7           "*"49  Q-0021X6.007" ]] ||
  e2e_fail "header of the new queue entry"
e2e_wait_for "Mit beliebiger Taste zurück zum Hauptmenü"
e2e_keys x
e2e_wait_row 16 "                        1) Zieladresse ändern"
e2e_keys E
e2e_expect_exit 0
e2e_pass
