#!/usr/bin/env bash
# Answers that must not become something else, on the demo setup, under the
# terminal's own TERM and under TERM=xterm-256color. A destination typed at
# "Zieladresse:" with a point, "2:2448/229.7", is shown as typed, refused on
# Enter with "Ungültige Adresse: 2:2448/229.7" and a key wait, and asked for
# again; nothing is stored and E writes FLOX.CFG with the same lines. After "Ja" for a
# node that has no filelist (chosen from the nodelist, so the list of the
# destination before is still the last one chosen), menu 2 shows an empty
# filelist under the new address, and the node's entry holds the filelist
# request alone, with the D'Bridge queue and with OUTBOUND.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

e2e_copy_demo
rm -f "$E2E_WORK/QUEUE/.gitkeep"
mkdir "$E2E_WORK/OUTB"
walk_make_indexes
cp "$E2E_WORK/FLOX.CFG" "$E2E_STATE/FLOX.CFG.demo"

# From the main menu: the box list of menu 1.
open_box_list() {
  e2e_keys 1
  e2e_wait_row 2 "2:2490/0     Host     Netz Auenland                      MAILBOX.LST"
}

for term in "" xterm-256color; do
  launch="./flox"
  [[ -n "$term" ]] && launch="TERM=$term ./flox"

  # ---- A typed destination with a point: refused, asked again, not stored.
  walk_launch "$launch"
  walk_wait_menu
  open_box_list
  e2e_keys End
  e2e_wait_row 25 "$(walk_status_row 5)"
  e2e_keys IC
  e2e_wait_for "Zieladresse: "
  e2e_type "2:2448/229.7"
  e2e_wait_for "Zieladresse:   2:2448/229.7"
  e2e_keys Enter
  e2e_wait_for "Ungültige Adresse: 2:2448/229.7"
  e2e_wait_for "Weiter mit Taste..."
  e2e_keys Space
  e2e_wait_gone "Ungültige Adresse"
  e2e_wait_row 25 "$(walk_pad "Zieladresse:" 74)5"
  e2e_keys Enter  # an empty answer: nothing
  e2e_wait_row 25 "$(walk_status_row 5)"
  e2e_wait_row 6 ""
  e2e_keys Escape
  walk_wait_menu
  walk_quit
  # The same lines (the box list sorted the NODE lines).
  [[ "$(sort "$E2E_WORK/FLOX.CFG")" == "$(sort "$E2E_STATE/FLOX.CFG.demo")" ]] ||
    e2e_fail "FLOX.CFG changed: $(diff "$E2E_STATE/FLOX.CFG.demo" "$E2E_WORK/FLOX.CFG")"

  # ---- "Ja" for a node without a filelist, then menu 2.
  for mode in queue outbound; do
    cp "$E2E_STATE/FLOX.CFG.demo" "$E2E_WORK/FLOX.CFG"
    [[ $mode == outbound ]] && printf 'OUTBOUND       OUTB\r\n' >> "$E2E_WORK/FLOX.CFG"
    rm -f "$E2E_WORK/QUEUE/"* "$E2E_WORK/OUTB/"*
    walk_launch "$launch"
    walk_wait_menu
    open_box_list
    e2e_keys F6
    e2e_wait_row 1 "$(walk_pad "NODELIST.350" 52)Zieladresse: 2:2490/100"
    e2e_keys s
    e2e_wait_for "Suchen: "
    e2e_type kieselbach
    e2e_keys Enter
    e2e_wait_for 'Suchen nach "KIESELBACH" mit <F3>'
    e2e_wait_row 13 "$(walk_pad "2:2490/113" 22)Kaffeekiste"
    e2e_keys Enter
    e2e_wait_for "Sie haben 2:2490/113 ausgewählt!"
    e2e_wait_for "Soll die Fileliste angefordert werden?"
    e2e_keys j
    WALK_TARGET=2:2490/113 walk_wait_menu
    e2e_keys 2
    e2e_wait_for "Zieladresse: 2:2490/113"
    walk_wait_rows_blank 2 24
    e2e_keys Escape
    WALK_TARGET=2:2490/113 walk_wait_menu
    if [[ $mode == queue ]]; then
      walk_expect_names "$E2E_WORK/QUEUE" Q-0021X6.035
      e2e_expect_file "$E2E_WORK/QUEUE/Q-0021X6.035" 'I F FILES\r\n'
    else
      walk_expect_names "$E2E_WORK/OUTB" 09ba0071.req 09ba0071.ilo
      e2e_expect_file "$E2E_WORK/OUTB/09ba0071.req" 'FILES\r\n'
      walk_expect_names "$E2E_WORK/QUEUE"
    fi
    walk_quit
  done
  cp "$E2E_STATE/FLOX.CFG.demo" "$E2E_WORK/FLOX.CFG"
done
e2e_pass
