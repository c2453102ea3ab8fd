#!/usr/bin/env bash
# FLOX installed the way Linux programs are: `cmake --install` puts flox into
# the prefix's bin and its manual page into share/man/man1; --help and
# --version answer on standard output without a terminal; the manual page
# reads with `man -l`. Started by its plain name through PATH with FLOX
# naming a settings directory of the user's, FLOX reads and writes FLOX.CFG
# there and keeps its index files there, nowhere else; a FLOX naming a
# directory without FLOX.CFG is named in the message.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

BUILD=${FLOX_BUILD_DIR:-$(dirname "$(dirname "$E2E_BIN")")}
PREFIX=$E2E_ROOT/prefix
SETTINGS=$E2E_ROOT/settings

cmake --install "$BUILD" --prefix "$PREFIX" > "$E2E_STATE/install.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(cat "$E2E_STATE/install.log")"
[[ -x "$PREFIX/bin/flox" ]] || e2e_fail "no $PREFIX/bin/flox"
[[ -f "$PREFIX/share/man/man1/flox.1" ]] || e2e_fail "no manual page in share/man/man1"

# ---- --version and --help: standard output, exit code 0, no terminal needed.
out=$("$PREFIX/bin/flox" --version < /dev/null 2> "$E2E_STATE/err")
code=$?
[[ $code == 0 && "$out" == "flox 3.5" && ! -s "$E2E_STATE/err" ]] ||
  e2e_fail "--version: code $code, output '$out', error '$(cat "$E2E_STATE/err")'"
for option in -V "--version extra"; do
  # shellcheck disable=SC2086
  [[ "$("$PREFIX/bin/flox" $option < /dev/null)" == "flox 3.5" ]] || e2e_fail "$option"
done
for option in --help -h "x --help -V"; do
  # shellcheck disable=SC2086
  out=$("$PREFIX/bin/flox" $option < /dev/null)
  code=$?
  [[ $code == 0 && "$(head -n 1 <<< "$out")" == "Usage: flox [-h | --help] [-V | --version]" ]] ||
    e2e_fail "$option: code $code, output: $out"
done
"$PREFIX/bin/flox" --help > /dev/full 2> "$E2E_STATE/err"
code=$?
[[ $code == 1 && "$(cat "$E2E_STATE/err")" == "flox: cannot write to standard output: No space left on device" ]] ||
  e2e_fail "--help into a full device: code $code, error '$(cat "$E2E_STATE/err")'"

# ---- The manual page.
page=$(MANWIDTH=80 man -l "$PREFIX/share/man/man1/flox.1" 2> "$E2E_STATE/man.err")
[[ ! -s "$E2E_STATE/man.err" ]] || e2e_fail "man -l: $(cat "$E2E_STATE/man.err")"
for part in "FLOX(1)" "SYNOPSIS" "KEYS" "Main menu" "Request screen, request list" \
  "Address screen, nodelist" "CONFIGURATION" "D'BRIDGE-QUEUE" "FILES" "FLOXNODE.IDX" \
  "ENVIRONMENT" "COMSPEC" "NO_COLOR" "EXIT STATUS"; do
  grep -qF -- "$part" <<< "$page" || e2e_fail "the manual page lacks: $part"
done
warnings=$(MANWIDTH=80 man --warnings -l "$PREFIX/share/man/man1/flox.1" 2>&1 > /dev/null)
[[ -z "$warnings" ]] || e2e_fail "the manual page has warnings: $warnings"

# ---- FLOX names the settings directory: the demo's lists in the start
# directory, its FLOX.CFG in a directory of its own, flox found through PATH.
e2e_copy_demo
rm "$E2E_WORK/flox"
mkdir -p "$SETTINGS"
mv "$E2E_WORK/FLOX.CFG" "$SETTINGS/FLOX.CFG"
walk_launch "env PATH='$PREFIX/bin:/usr/bin:/bin' FLOX='$SETTINGS' flox"
walk_wait_menu
walk_open_demo_list
e2e_keys Escape
walk_wait_menu
e2e_keys E
e2e_wait_for "Schreibe Konfiguration..."
e2e_expect_exit 0
e2e_expect_file "$SETTINGS/FLOX.CFG" "$(walk_demo_config "2:2490/100 ALLFILES.TXT" \
  "2:2490/2 DATEIEN.LST" "2:2490/0 MAILBOX.LST" "2:2490/7 ")"
[[ -f "$SETTINGS/FLOXNODE.IDX" ]] || e2e_fail "FLOXNODE.IDX is not in the settings directory"
[[ -f "$SETTINGS/DEFAULT.IDX" ]] || e2e_fail "the filelist's index is not in the settings directory: $(ls "$SETTINGS")"
for elsewhere in "$E2E_WORK" "$PREFIX/bin"; do
  left=$(ls "$elsewhere" | grep -i -e '\.IDX$' -e '^FLOX\.CFG$' -e '^FLOX\.BAK$')
  [[ -z "$left" ]] || e2e_fail "files in $elsewhere: $left"
done

# ---- A FLOX without FLOX.CFG: the message names the directory.
walk_launch "env PATH='$PREFIX/bin:/usr/bin:/bin' FLOX='$E2E_ROOT/nowhere' flox"
e2e_wait_for "Die Datei FLOX.CFG gibt es im angegebenen Verzeichnis nicht"
e2e_wait_for "Verzeichnis: $E2E_ROOT/nowhere/"
e2e_expect_exit 1
# Without FLOX: the program's own directory.
walk_launch "env -u FLOX PATH='$PREFIX/bin:/usr/bin:/bin' flox"
e2e_wait_for "Verzeichnis: $PREFIX/bin/"
e2e_expect_exit 1
e2e_pass
