#!/usr/bin/env bash
# Fails when a source file includes a header of a folder it may not use.
# The folders in layers, lowest first; a folder may use its own headers and
# those of every lower layer, never those of its own layer or a higher one:
#   common < console < config, nodelist, filelist, queue < screens < shell
# bench/ sits on top and may use every folder.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
declare -A layer=([common]=0 [console]=1 [config]=2 [nodelist]=2 [filelist]=2 [queue]=2
                  [screens]=3 [shell]=4 [bench]=5)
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
((status == 0)) && echo "layering: every include follows the table"
exit $status
