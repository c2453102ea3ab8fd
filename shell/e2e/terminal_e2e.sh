#!/usr/bin/env bash
# The terminal itself: without a terminal FLOX says so and ends with 1; a
# terminal below 80x24 shows the size message (keys typed meanwhile are
# dropped) until it is made large enough; colours on 16, 8 and no colours;
# the glyphs in a UTF-8 and a plain C locale (umlauts as ae, oe, ue, the
# columns after them in place); SIGTERM and SIGHUP leave the
# terminal in its normal state, with the screen printed and exit code 128+n.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

NO_TERMINAL="FLOX braucht ein Terminal (Standardeingabe und -ausgabe)."
e2e_copy_demo

# ---- No terminal on standard input, then none on standard output.
(cd "$E2E_WORK" && ./flox < /dev/null > "$E2E_STATE/out" 2> "$E2E_STATE/err")
code=$?
[[ $code == 1 ]] || e2e_fail "no terminal: exit code $code, expected 1"
[[ "$(cat "$E2E_STATE/err")" == "$NO_TERMINAL" ]] || e2e_fail "no terminal: stderr was: $(cat "$E2E_STATE/err")"
[[ ! -s "$E2E_STATE/out" ]] || e2e_fail "no terminal: something went to stdout"

e2e_new_session 80 25 "$E2E_WORK" \
  "./flox > '$E2E_STATE/out2' 2> '$E2E_STATE/err2'; echo \$? > '$E2E_STATE/exit'; sleep 3600"
e2e_expect_exit 1
[[ "$(cat "$E2E_STATE/err2")" == "$NO_TERMINAL" ]] || e2e_fail "stdout redirected: stderr was: $(cat "$E2E_STATE/err2")"
e2e_end_session

# ---- Too small, then large enough.
e2e_start 80 23 TERM=xterm-256color
e2e_wait_for "Bitte das Terminal auf mindestens 80x24 Zeichen vergrößern (jetzt 80x23)."
e2e_keys E   # typed while the screen cannot be seen: dropped, FLOX stays
e2e_resize 79 30
e2e_wait_for "(jetzt 79x30)."
e2e_resize 80 25
walk_wait_menu
e2e_resize 30 6
e2e_wait_for "vergrößern (jetzt 30x6)."
e2e_screen | head -1 | grep -qx "Bitte das Terminal auf" || e2e_fail "message not wrapped at 30 columns"
e2e_resize 100 30   # larger: the screen stands in the top-left corner
walk_wait_menu
walk_rows_blank 26 30 || e2e_fail "rows below the screen not blank"
[[ ! -s "$E2E_STATE/exit" ]] || e2e_fail "the E typed while too small was acted on"
e2e_end_session

# ---- Colours: light blue (PC 9) on 16 colours, bold blue on 8, bold alone without colour.
expect_row3_codes() {  # TERM / extra env, wanted codes, unwanted code
  local want=$2 unwanted=$3
  e2e_start 80 25 $1
  e2e_wait_row 3 "                         Zieladresse: 2:2490/100"
  local row
  row=$(e2e_tmux capture-pane -e -p -t main | sed -n 3p)
  local code
  for code in $want; do
    [[ "$row" == *$'\e['"$code"m* ]] || e2e_fail "$1: row 3 lacks code $code: $(printf %q "$row")"
  done
  [[ -z "$unwanted" || "$row" != *$'\e['"$unwanted"m* ]] || e2e_fail "$1: row 3 has code $unwanted"
  e2e_end_session
}
expect_row3_codes "TERM=xterm-256color" "94" "1"
expect_row3_codes "TERM=screen-256color" "94" "1"
expect_row3_codes "TERM=linux" "1 34" "94"
expect_row3_codes "TERM=xterm-256color NO_COLOR=1" "1" "94"

# ---- Glyphs: the block letters and umlauts in UTF-8, base letters in the C locale.
e2e_start 80 25 TERM=linux
e2e_wait_row 5 "                    ██▀▀▀▀▀  ██       ▄█▀▀▀█▄  ██   ██"
e2e_wait_row 16 "                        1) Zieladresse ändern"
e2e_end_session
e2e_start 80 25 TERM=screen-256color LC_ALL=C LANG=C
e2e_wait_row 16 "                        1) Zieladresse aendern"
e2e_wait_row 21 "                        E) Ende"
e2e_screen | grep -q "ä" && e2e_fail "C locale: a raw umlaut reached the terminal"
# The request screen's status row keeps its number at column 75, and a
# prompt's cursor stands after what was typed.
e2e_keys 2
e2e_wait_row 25 "$(walk_pad "                    Fuer Hilfe <F1> druecken" 74)1"
e2e_keys F6
e2e_wait_row 1 "$(walk_pad "Zieladresse: 2:2490/100  Queue-Eintrag: Q-0021X6.02S" 75)0"
e2e_keys Down
e2e_wait_row 25 "$(walk_pad "                    Fuer Hilfe <F1> druecken" 74)1"
e2e_keys IC
e2e_wait_for "Hinzufuegen: "
e2e_type ab
e2e_wait_row 25 "$(walk_pad "Hinzufuegen: ab" 74)1"
[[ "$(e2e_tmux display -p -t main '#{cursor_x},#{cursor_y}')" == "15,24" ]] ||
  e2e_fail "C locale: the cursor is not after the typed text"
e2e_end_session

# ---- SIGTERM and SIGHUP: terminal restored, screen printed, 128 + signal.
for sig in TERM:143 HUP:129; do
  name=${sig%:*} want=${sig#*:}
  walk_launch "TERM=xterm-256color ./flox"
  e2e_wait_row 21 "                        E) Ende"
  e2e_signal "$name"
  e2e_expect_exit "$want"
  walk_expect_terminal_restored
  e2e_wait_for "Zieladresse: 2:2490/100"   # the screen printed on the normal screen
  e2e_end_session
done

# ---- The terminal goes away while the shell of menu 4 runs: the hang-up
# reaches the shell, not flox, so flox must notice the dead terminal itself
# and end instead of waiting (or spinning) for keys that never come. (The
# leak check of a sanitizer build is left out here: stopping all threads at
# the end can wait forever after the hangup's SIGCONT.)
walk_launch "COMSPEC=/bin/sh ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 ./flox"
e2e_wait_row 21 "                        E) Ende"
pid=$(e2e_flox_pid)
[[ -n "$pid" ]] || e2e_fail "no flox process in the pane"
e2e_keys 4
e2e_wait_for "[FLOX-Shell]"
e2e_tmux kill-session -t main
walk_expect_end_without_terminal "$pid"

e2e_pass
