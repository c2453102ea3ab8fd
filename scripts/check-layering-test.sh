#!/usr/bin/env bash
# Shows that scripts/check-layering.sh catches state that flows up: on a
# temporary copy of the source folders it must pass as they are, and fail on
# each fault planted into the copy. Exits 0 when every case came out so.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
check="$top/scripts/check-layering.sh"
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
failures=0

# A fresh copy of the folders the check reads.
fresh_copy() {
  rm -rf "${copy:?}"/*
  for folder in common console config nodelist filelist queue screens shell bench; do
    mkdir -p "$copy/$folder"
    cp "$top/$folder"/*.cpp "$top/$folder"/*.h "$copy/$folder/" 2>/dev/null || true
  done
}

# expect NAME pass|fail TEXT: runs the check on the copy; with fail, its
# output must also hold TEXT.
expect() {
  local name=$1 want=$2 text=${3:-} output rc=0
  output=$("$check" "$copy" 2>&1) || rc=$?
  if [[ $want == pass && $rc -eq 0 ]] || [[ $want == fail && $rc -ne 0 && $output == *"$text"* ]]; then
    echo "ok: $name"
  else
    echo "FAILED: $name (wanted $want${text:+ naming \"$text\"}, exit code $rc)"
    echo "$output" | sed 's/^/    /'
    failures=$((failures + 1))
  fi
}

fresh_copy
expect "the tree as it is" pass

# The nodelist reads the address screen's search text through a declaration
# of its own: no include breaks the table, the name does.
fresh_copy
cat >"$copy/nodelist/planted_read.cpp" <<'EOF'
extern char NodeSearchText[81];
int PlantedRead() { return NodeSearchText[0]; }
EOF
expect "nodelist/ reads a global of screens/" fail "nodelist/planted_read.cpp:2: nodelist names NodeSearchText"

# The same through common/: a global declared in common/globals.h that
# screens/ writes and nodelist/ reads.
fresh_copy
echo 'extern int PlantedSearchHit;' >>"$copy/common/globals.h"
echo 'int PlantedSearchHit;' >>"$copy/common/globals.cpp"
echo 'void PlantedWrite(int hit) { PlantedSearchHit = hit; }' >>"$copy/screens/address_screen.cpp"
echo 'int PlantedRead() { return PlantedSearchHit; }' >"$copy/nodelist/planted_read.cpp"
expect "nodelist/ reads a global of common/ that screens/ writes" fail \
  "nodelist/planted_read.cpp:1: nodelist names PlantedSearchHit, which screens/ writes"

# A write by CopyText into a text of common/ counts as a write.
fresh_copy
echo 'extern char PlantedText[81];' >>"$copy/common/globals.h"
echo 'void PlantedWrite(const char* t) { CopyText(PlantedText, t, 80); }' >>"$copy/screens/request_screen.cpp"
echo 'int PlantedRead() { return PlantedText[0]; }' >"$copy/filelist/planted_read.cpp"
expect "filelist/ reads a text of common/ that screens/ fills" fail \
  "filelist/planted_read.cpp:1: filelist names PlantedText, which screens/ writes"

# queue/ and nodelist/ stand in one layer: neither names the other's state.
fresh_copy
echo 'int PlantedRead() { return RequestCount; }' >"$copy/nodelist/planted_read.cpp"
expect "nodelist/ reads a global of queue/" fail "nodelist names RequestCount"

# The settings are shared on purpose: a lower folder reads them.
fresh_copy
echo 'int PlantedRead() { return int(ProgramDirectory.size()); }' >"$copy/nodelist/planted_read.cpp"
expect "nodelist/ reads a setting" pass

# A comment that names a global is no use of it.
fresh_copy
echo '// NodeSearchText is the address screen'"'"'s' >"$copy/nodelist/planted_read.cpp"
expect "a comment in nodelist/ names a global of screens/" pass

# An include against the table still fails.
fresh_copy
echo '#include "screens/address_screen.h"' >"$copy/nodelist/planted_read.cpp"
expect "nodelist/ includes screens/" fail "nodelist may not include screens/"

((failures == 0)) && echo "check-layering: every case came out as expected"
exit $((failures == 0 ? 0 : 1))
