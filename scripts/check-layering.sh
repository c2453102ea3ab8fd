#!/usr/bin/env bash
# Fails when the folders' layering is broken, in what a source file includes
# or in the global state it names. Usage: check-layering.sh [TREE] (the
# project's own tree when not given).
#
# The folders in layers, lowest first; a folder may use its own headers and
# those of every lower layer, never those of its own layer or a higher one:
#   common < console < config, nodelist, filelist, queue < screens < shell
# bench/ sits on top and may use every folder.
#
# Global state lives with the folder that owns it, and data never flows up
# through a shared header. In program code (tests, fuzz targets, fixtures and
# bench/ set state up as they need it and are left out):
# - a global declared (extern) in a folder's header is named in no lower
#   folder and in no other folder of its own layer;
# - a global that a higher folder writes (=, +=, ++, CopyText, memcpy, ...,
#   .assign/.clear/...) is named in no folder below that writer other than
#   the global's own folder, unless it is one of the records every layer
#   truly shares, each listed below with its reason.
set -euo pipefail
top=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)
declare -A layer=([common]=0 [console]=1 [config]=2 [nodelist]=2 [filelist]=2 [queue]=2
                  [screens]=3 [shell]=4 [bench]=5)
# The records every layer truly shares: written by the start-up and by the
# screens that change them, read wherever they are needed.
declare -A shared=(
  # FLOX.CFG's settings: config/ reads them, shell/ finds the directories at
  # start; every folder reads them and none changes them while it runs.
  [ProgramDirectory]=settings [StartDirectory]=settings [StartDrive]=settings
  [FileListDirectory]=settings [QueueDirectory]=settings [QueueDrive]=settings
  [OutboundDirectory]=settings [OutboundZone]=settings [InboundDirectory]=settings
  [NodelistPath]=settings [DefaultFileList]=settings
  # The destination: the address screen and the start-up choose it, and the
  # queue and the filelist work for it.
  [TargetAddress]=destination [BossAddressText]=destination
  # The box table of FLOX.CFG: config/ reads and writes it, the address screen
  # edits it, the nodelist and the filelist choice look names up in it.
  [BoxTable]="box table" [BoxCount]="box table"
)
status=0
cd "$top"
for folder in "${!layer[@]}"; do
  [[ -d $folder ]] || continue
  while IFS= read -r hit; do
    [[ $hit =~ ^([^:]+):([0-9]+):\#include\ \"([a-z_]+)/ ]] || continue
    file=${BASH_REMATCH[1]} line=${BASH_REMATCH[2]} used=${BASH_REMATCH[3]}
    [[ -n ${layer[$used]+set} ]] || continue
    if [[ $used != "$folder" ]] && ((layer[$used] >= layer[$folder])); then
      echo "$file:$line: $folder may not include $used/ (layers: common < console < config, nodelist, filelist, queue < screens < shell)"
      status=1
    fi
  done < <(grep -rnE '^#include "[a-z_]+/' "$folder" --include='*.cpp' --include='*.h')
done
# libarchive is read by one file alone, common/archive_reader.cpp; every other
# file reaches archives through its header.
while IFS= read -r hit; do
  [[ ${hit%%:*} == common/archive_reader.cpp ]] && continue
  echo "$hit: only common/archive_reader.cpp may include libarchive"
  status=1
done < <(grep -rnE '^#include <archive(_entry)?\.h>' common console config nodelist filelist queue screens shell bench \
           --include='*.cpp' --include='*.h' 2>/dev/null)

# ---- Global state

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
program_folders=(common console config nodelist filelist queue screens shell)
# The program code of each folder, "file:line:text" with // comments and
# string literals taken out.
for folder in "${program_folders[@]}"; do
  [[ -d $folder ]] || continue
  find "$folder" -maxdepth 1 \( -name '*.cpp' -o -name '*.h' \) \
       ! -name '*_test.cpp' ! -name '*_fuzz.cpp' ! -name '*fixture*' ! -name '*test_support*' \
       ! -name 'fuzz_support*' -print0 | sort -z |
    xargs -0 -r grep -nH '' |
    sed -E 's/"([^"\\]|\\.)*"/""/g; s#//.*$##' >"$work/$folder.code"
done
# Every global a folder's headers declare: "name folder header const".
for folder in "${program_folders[@]}"; do
  [[ -f $work/$folder.code ]] || continue
  { grep -E '^[^:]+\.h:[0-9]+:extern ' "$work/$folder.code" || true; } |
    while IFS= read -r hit; do
      file=${hit%%:*}
      decl=${hit#*:*:extern }
      [[ $decl == '""'* ]] && continue  # extern "C" (its string taken out)
      constant=no
      [[ $decl =~ ^const\  || $decl =~ ^constexpr\  ]] && constant=yes
      if [[ $decl =~ \(\*([A-Za-z_][A-Za-z0-9_]*)\) ]]; then
        echo "${BASH_REMATCH[1]} $folder $file $constant"
        continue
      fi
      decl=${decl%%;*}
      IFS=',' read -ra parts <<<"$decl"
      for part in "${parts[@]}"; do
        part=${part%%=*}
        part=${part%%[*}
        [[ $part =~ ([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*$ ]] && echo "${BASH_REMATCH[1]} $folder $file $constant"
      done
    done
done >"$work/globals"

# One pass over the program code: which folders name each global (less its
# own header and that header's .cpp) and which write it; then the rules.
layers=""
for folder in "${!layer[@]}"; do layers+="$folder=${layer[$folder]} "; done
if ! awk -v layers="$layers" -v sharedNames="${!shared[*]}" '
  function lead(s) { return "(^|[^A-Za-z0-9_])" s }
  function writes(text, name,   chain) {
    chain = name "(\\[[^]]*\\])*(\\.[A-Za-z_][A-Za-z0-9_]*(\\[[^]]*\\])*)*[ \t]*"
    return text ~ lead(chain "([-+*/|&^]?=[^=]|\\+\\+|--)") ||
           text ~ ("(\\+\\+|--)[ \t]*" name "([^A-Za-z0-9_]|$)") ||
           text ~ ("(CopyText|memcpy|memmove|memset|strcpy|strncpy|snprintf)[ \t]*\\([ \t]*&?" name "([^A-Za-z0-9_]|$)") ||
           text ~ lead(chain "\\.(assign|append|clear|resize|push_back|emplace_back|insert|erase|swap)[ \t]*\\(")
  }
  BEGIN {
    n = split(layers, pairs, " ")
    for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); level[kv[1]] = kv[2] }
    n = split(sharedNames, names, " ")
    for (i = 1; i <= n; i++) shared[names[i]] = 1
  }
  FILENAME ~ /globals$/ { owner[$1] = $2; header[$1] = $3; constant[$1] = $4; next }
  {
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
    folder = file; sub(/\/.*/, "", folder)
    m = split(text, tokens, /[^A-Za-z0-9_]+/)
    delete seen
    for (i = 1; i <= m; i++) {
      name = tokens[i]
      if (!(name in owner) || (name in seen)) continue
      seen[name] = 1
      own = header[name]; sub(/\.h$/, ".cpp", own)
      if (file != header[name] && file != own) uses[name, folder] = uses[name, folder] file ":" line " "
      if (writes(text, name)) writer[name, folder] = 1
    }
  }
  function report(name, folder, why,   n, i, at) {
    n = split(uses[name, folder], at, " ")
    for (i = 1; i <= n; i++) { print at[i] ": " folder " names " name why; failed = 1 }
  }
  END {
    for (name in owner) {
      for (folder in level) {
        if (folder == owner[name] || folder == "bench") continue
        if (level[folder] <= level[owner[name]])
          report(name, folder, ", which " header[name] " declares: a folder may not name the state of its own layer or a higher one; pass it as a parameter")
      }
      if (constant[name] == "yes" || (name in shared)) continue
      for (w in level) {
        if (!((name, w) in writer) || level[w] <= level[owner[name]]) continue
        for (folder in level) {
          if (folder == w || folder == "bench" || level[folder] >= level[w]) continue
          if (folder == owner[name] && owner[name] != "common") continue
          if (folder != owner[name] && level[folder] <= level[owner[name]]) continue
          report(name, folder, ", which " w "/ writes: data may not flow up through " header[name] "; declare it with its owner and pass it as a parameter")
        }
      }
    }
    exit failed
  }' "$work/globals" "$work"/*.code; then
  status=1
fi

((status == 0)) && echo "layering: every include and every global follows the table"
exit $status
