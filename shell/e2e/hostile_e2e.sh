#!/usr/bin/env bash
# Hostile filelists and a hostile nodelist in a real terminal: control
# sequences (clear screen, window title, colours, blink, underline, leaving
# the full screen, full reset, cursor moves, C1 bytes), NUL bytes, BEL, BS,
# lines of 100,000 characters, a list without line ends, one with CR alone,
# and 10 MB on one line. Menus 1 and 2 open each of them, page to the end and
# back and search for a text that is not there, without a crash; every byte
# shows as its CP437 glyph; no sequence from a file reaches the terminal (the
# pane's title stays, the full screen stays, no attribute the program never
# draws appears, the title row is never cleared); the 10 MB line is cut at the
# page index's limit with "Zu viele Einträge!"; and the memory flox uses
# stays below 16 MB (on a build without sanitizers).
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

TITLE=FLOX-E2E-TITLE
mkdir -p "$E2E_WORK/FILES" "$E2E_WORK/QUEUE"
"$(dirname "$0")/fixtures/make_hostile_lists.sh" "$E2E_WORK/FILES" 10
mv "$E2E_WORK/FILES/"NODE*.666 "$E2E_WORK/"
# FLOX.CFG for a nodelist (the filelists stay the same).
config_for_nodelist() {
  e2e_write_config 'BOSS 2:2490/100' 'FILELISTEN FILES' "D'BRIDGE-QUEUE QUEUE" "NODELIST $1" \
    'DEFAULT HOSTILE.LST' 'NODE 2:2490/100 HOSTILE.LST' 'NODE 2:2490/1 NOLF.LST' \
    'NODE 2:2490/2 CRONLY.LST' 'NODE 2:2490/3 ONELINE.LST'
}
config_for_nodelist NODELIST.666
cp -r "$E2E_WORK/FILES" "$E2E_STATE/lists"
cp "$E2E_WORK/"NODE*.666 "$E2E_STATE/"

# Nothing from a file reached the terminal: the pane keeps its title and its
# full screen (or, after the end, its normal one), every colour attribute is
# one the program draws itself (no blink 5, underline 4, 256-colour 38;5),
# and the title row of the screen was not cleared.
expect_nothing_leaked() {
  local alternate=${1:-1} title_row=${2:-}
  [[ $(e2e_tmux display -p -t main '#{pane_title}') == "$TITLE" ]] ||
    e2e_fail "a file changed the terminal's title to: $(e2e_tmux display -p -t main '#{pane_title}')"
  [[ $(e2e_tmux display -p -t main '#{alternate_on}') == "$alternate" ]] ||
    e2e_fail "a file switched the terminal's screen"
  local code
  for code in $(e2e_tmux capture-pane -e -p -t main | grep -ao $'\e\[[0-9;:]*m' | tr -d $'\e[m' | tr ';:' '\n\n' | sort -u); do
    case $code in
      0 | 1 | 7 | 22 | 27 | 3[0-79] | 4[0-79] | 9[0-7] | 10[0-7]) ;;
      *) e2e_fail "an attribute the program never draws reached the terminal: code $code" ;;
    esac
  done
  [[ -z "$title_row" ]] || e2e_wait_row 1 "$title_row"
}

# The status line shows a number (whatever text stands before it).
status_number() { e2e_screen | sed -n 25p | awk '{ print $NF }'; }
# True when the status line's number is no longer 1 (Ende has moved).
moved_from_start() { [[ $(status_number) != 1 ]]; }
# The peak resident memory of this walk's flox, in kB.
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$(e2e_flox_pid)/status"; }

# Ende moves off the first line, then Bild-auf goes back 23 lines (to the
# first at the most); nothing leaks meanwhile. LAST keeps the line Ende gave.
end_and_page_back() {
  local title=$1
  e2e_keys End
  e2e_poll "$E2E_TIMEOUT" "Ende did not move" moved_from_start
  LAST=$(status_number)
  expect_nothing_leaked 1 "$title"
  e2e_keys PPage
  walk_wait_status $((LAST > 23 ? LAST - 23 : 1))
}

# Menu 1, the box with the cursor moved down `downs` times, Enter: the box's
# list becomes current; `then` is what shows while it is chosen.
choose_box() {
  local downs=$1 i
  e2e_keys 1
  e2e_wait_row 1 "Fido-Adressen, Boxnamen und Filelisten              Zieladresse: $WALK_TARGET"
  for ((i = 1; i <= downs; i++)); do
    e2e_keys Down
    walk_wait_status $((i + 1))
  done
  e2e_keys Enter
}

# In menu 2: the end, back a page, forward a page, the start, and a search
# for a text that is not there (the view goes to the first line).
page_and_search() {
  local title=$1 first=$2
  end_and_page_back "$title"
  e2e_keys NPage
  walk_wait_status "$LAST"
  e2e_keys Home
  walk_wait_status 1
  e2e_wait_row 2 "$first"
  walk_search_to NIRGENDWO 1 60
  e2e_wait_row 2 "$first"
  expect_nothing_leaked 1 "$title"
}
# Menu 2 on the list whose first row is given, then page_and_search.
open_page_and_search() {
  e2e_keys 2
  e2e_wait_row 2 "$2"
  page_and_search "$1" "$2"
}

WALK_TARGET=2:2490/100
walk_launch ./flox
walk_wait_menu
e2e_tmux select-pane -t main -T "$TITLE"
expect_nothing_leaked 1

# ---- HOSTILE.LST: every control byte as its glyph, NUL as a blank.
FILE_TITLE="$(walk_pad "Zieladresse: 2:2490/100  HOSTILE.LST" 75)0"
e2e_keys 2
e2e_wait_row 1 "$FILE_TITLE"
e2e_wait_row 2 "HOSTILE.LST  Dateien mit Steuerzeichen"
e2e_wait_row 3 "CLEAR.ZIP    ←[2J←[H loescht den Schirm?"
e2e_wait_row 4 "TITLE.ZIP    ←]0;PWNED• setzt den Titel?"
e2e_wait_row 5 "COLOR.ZIP    ←[5;4;38;5;201mblinkt magenta←[0m"
e2e_wait_row 6 "ALTSCR.ZIP   ←[?1049l←c verlaesst den Schirm?"
e2e_wait_row 7 "NUL BYTE.ZIP 12     Nullbytes"
e2e_wait_row 8 "C1.ZIP       ¢2J ÉDCS ¥OSC ƒAPC"
e2e_wait_row 9 "BELL.ZIP     ••• ◘◘◘ ○ Tab ♀ FF ⌂ DEL"
e2e_wait_row 10 "CURSOR.ZIP   ←[25;80H←[1A←[10D←[K←[s←[u←M"
e2e_wait_row 11 "←[31mROT.ZIP  beginnt mit einer Farbe"
expect_nothing_leaked 1 "$FILE_TITLE"
# A search into the long lines: the hit is the first piece of LONG2's line,
# on the cursor's row in the middle; the pieces after it show as lines.
e2e_keys f
e2e_wait_for "Suchen: "
e2e_type LONG2
e2e_keys Enter
e2e_wait_for 'Suchen nach "LONG2" mit <F3>'
e2e_wait_row 13 "LONG2.ZIP    $(printf 'x%.0s' {1..67})"
e2e_wait_row 14 "$(printf 'x%.0s' {1..80})"
expect_nothing_leaked 1 "$FILE_TITLE"
# Enter takes NUL.ZIP from the row with the NUL byte (a control byte ends the
# name like a blank) and nothing from the row that begins with ESC.
e2e_keys Home
walk_wait_status 1
for n in 2 3 4 5 6; do e2e_keys Down; walk_wait_status "$n"; done
e2e_keys Enter
e2e_wait_for "Ausgewählt: NUL.ZIP"
for n in 7 8 9 10; do e2e_keys Down; walk_wait_status "$n"; done
e2e_keys Enter
e2e_keys Up
walk_wait_status 9
e2e_wait_row 1 "$(walk_pad "$(walk_pad "Zieladresse: 2:2490/100  HOSTILE.LST" 40)Ausgewählt: NUL.ZIP" 75)1"
page_and_search "$(walk_pad "$(walk_pad "Zieladresse: 2:2490/100  HOSTILE.LST" 40)Ausgewählt: NUL.ZIP" 75)1" \
  "HOSTILE.LST  Dateien mit Steuerzeichen"
e2e_keys Escape
walk_wait_menu
e2e_expect_file "$E2E_WORK/QUEUE/Q-0021X6.02S" 'I F NUL.ZIP\r\n'

# ---- The nodelist: box names and rows with the same sequences as glyphs.
BOX_TITLE="Fido-Adressen, Boxnamen und Filelisten              Zieladresse: 2:2490/100"
NODE_TITLE="NODELIST.666                                        Zieladresse: 2:2490/100"
e2e_keys 1
e2e_wait_row 1 "$BOX_TITLE"
e2e_wait_row 2 "2:2490/1              Titel←]0;PWNED•Box                 NOLF.LST"
e2e_wait_row 4 "2:2490/2              Null                               CRONLY.LST"
expect_nothing_leaked 1 "$BOX_TITLE"
e2e_keys F6
e2e_wait_row 1 "$NODE_TITLE"
e2e_wait_row 3 ";A ←[2J←]0;PWNED•←[5;4;38;5;201m←[?1049l←c"
e2e_wait_row 4 "2:2/0        Zone     Zone←[2J Zwei"
e2e_wait_row 5 "2:2490/0     Host     Netz←[H←[K Auenland"
e2e_wait_row 6 "2:2490/1              Titel←]0;PWNED•Box                           NOLF.LST"
expect_nothing_leaked 1 "$NODE_TITLE"
e2e_keys End
e2e_wait_row 24 ";E Ende"
e2e_wait_for "2:2490/102            C1¢2JÉ¥Box"
e2e_wait_for "2:2490/101            Schirm←[?1049l←cWeg"
expect_nothing_leaked 1 "$NODE_TITLE"
e2e_keys PPage
e2e_wait_gone ";E Ende"
e2e_keys Home
e2e_wait_row 2 ";A Nodeliste mit Steuerzeichen"
for mode in 1 2 3 0; do
  shown=$(e2e_screen)
  e2e_keys F7
  e2e_wait_changed "$shown"
  expect_nothing_leaked 1 "$NODE_TITLE"
done
e2e_wait_row 6 "2:2490/1              Titel←]0;PWNED•Box                           NOLF.LST"
e2e_keys f
e2e_wait_for "Suchen: "
e2e_type NIRGENDWO
e2e_keys Enter
e2e_wait_row 2 ";A Nodeliste mit Steuerzeichen"
walk_wait_status 1
expect_nothing_leaked 1 "$NODE_TITLE"
e2e_keys Escape
walk_wait_menu

# ---- NOLF.LST: no line end at all; the reads of 160 characters are lines.
choose_box 0
WALK_TARGET=2:2490/1 walk_wait_menu
NOLF_FIRST="NOLF.ZIP ←[2J←]0;PWNED• keine Zeilenenden NOLF.ZIP ←[2J←]0;PWNED• keine Zeilenen"
open_page_and_search "$(walk_pad "Zieladresse: 2:2490/1    NOLF.LST" 75)0" "$NOLF_FIRST"
e2e_keys Escape
WALK_TARGET=2:2490/1 walk_wait_menu

# ---- CRONLY.LST: CR alone ends no line; the list reads as one long line.
WALK_TARGET=2:2490/1 choose_box 2
WALK_TARGET=2:2490/2 walk_wait_menu
CR_FIRST=$(tr -d "\r" < "$E2E_WORK/FILES/CRONLY.LST" | head -c 80 | sed "s/ *$//")
open_page_and_search "$(walk_pad "Zieladresse: 2:2490/2    CRONLY.LST" 75)0" "$CR_FIRST"
e2e_keys Escape
WALK_TARGET=2:2490/2 walk_wait_menu

# ---- ONELINE.LST: 10 MB on one line are 62,500 reads of 160 characters, all
# of them in the index (1,251 pages), and the list shows every one.
WALK_TARGET=2:2490/2 choose_box 3
WALK_TARGET=2:2490/3 walk_wait_menu 60
ONE_FIRST="ONELINE.ZIP 1234 eine einzige Zeile ohne Ende ONELINE.ZIP 1234 eine einzige Zeil"
open_page_and_search "$(walk_pad "Zieladresse: 2:2490/3    ONELINE.LST" 75)0" "$ONE_FIRST"
e2e_keys End
walk_wait_status 62500
# Memory: the whole 10 MB were read (index and search), yet the peak stays
# small. A sanitizer build keeps shadow memory of its own and is not measured.
peak=$(peak_kb)
echo "peak resident memory of flox after the 10 MB line: ${peak} kB"
if ! grep -qa __asan_init "$E2E_BIN"; then
  ((peak < 16384)) || e2e_fail "flox used $peak kB at its peak (limit 16384 kB)"
fi
e2e_keys Escape
WALK_TARGET=2:2490/3 walk_wait_menu

# ---- SIGTERM while HOSTILE.LST is shown: the screen printed at the end holds
# only glyphs, so the normal screen shows them and nothing else changes.
WALK_TARGET=2:2490/3 choose_box 1
WALK_TARGET=2:2490/100 walk_wait_menu
e2e_keys 2
e2e_wait_row 3 "CLEAR.ZIP    ←[2J←[H loescht den Schirm?"
e2e_signal TERM
e2e_expect_exit 143
walk_expect_terminal_restored
walk_wait_printed "TITLE.ZIP    ←]0;PWNED• setzt den Titel?"
walk_wait_printed "ALTSCR.ZIP   ←[?1049l←c verlaesst den Schirm?"
expect_nothing_leaked 0

# ---- Nodelists without usable line ends: CR alone, none at all, and 10 MB
# on one line (every 23rd read of it begins "Zone,": its index stops when the
# NetTable is full, with the message). The nodelist
# view opens on each, pages to the end and back, and searches; nothing leaks.
peek_nodelist() {
  local name=$1 title="$(walk_pad "$1" 52)Zieladresse: 2:2490/100"
  e2e_keys 1
  e2e_wait_row 1 "$BOX_TITLE"
  e2e_keys F6
  e2e_wait_row 1 "$title"
  e2e_wait_row 2 "$2"
  expect_nothing_leaked 1 "$title"
  end_and_page_back "$title"
  e2e_keys f
  e2e_wait_for "Suchen: "
  e2e_type NIRGENDWO
  e2e_keys Enter
  walk_wait_status 1 60
  e2e_wait_row 2 "$2"
  expect_nothing_leaked 1 "$title"
  e2e_keys Escape
  walk_wait_menu
}
for nodelist in NODECR.666 NODENOLF.666 NODEONE.666; do
  config_for_nodelist "$nodelist"
  walk_launch ./flox
  if [[ $nodelist == NODEONE.666 ]]; then
    e2e_wait_for "Zu viele Einträge!" 60
    e2e_keys x
  fi
  walk_wait_menu
  e2e_tmux select-pane -t main -T "$TITLE"
  case $nodelist in
    NODECR.666) first="?:?/0                 CR Box 0←[2J" ;;
    NODENOLF.666) first="0:2490/0     Host     Kein←]0;PWNED• Ende" ;;
    NODEONE.666) first="2:2/0        Zone     Eine←[5m Zeile" ;;
  esac
  peek_nodelist "$nodelist" "$first"
  if [[ $nodelist == NODEONE.666 ]] && ! grep -qa __asan_init "$E2E_BIN"; then
    peak=$(peak_kb)
    ((peak < 16384)) || e2e_fail "flox used $peak kB at its peak with the 10 MB nodelist"
  fi
  walk_quit
done

# The lists themselves were only read.
diff -r "$E2E_STATE/lists" "$E2E_WORK/FILES" >/dev/null || e2e_fail "a filelist was changed"
for nodelist in "$E2E_STATE/"NODE*.666; do
  cmp -s "$nodelist" "$E2E_WORK/$(basename "$nodelist")" || e2e_fail "$(basename "$nodelist") was changed"
done
e2e_pass
