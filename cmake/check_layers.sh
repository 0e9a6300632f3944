#!/usr/bin/env bash
# Fails when a source includes a header of a layer above its own. Each folder has a rank; a file may
# include its own folder and folders of a lower rank. The system folders share one rank until their
# libraries are put in order (ARCHITECTURE.md); engine folders of one rank may not include each other.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

grep -rEH --include='*.h' --include='*.cpp' --include='*.inl' \
     '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
     engine shell lessons camera objects panels annotation assessment kits services apps |
awk '
BEGIN {
  split("engine/math:0 engine/crypto:0 engine/text:1 engine/core:1 engine/codec:2 engine/io:2 " \
        "engine/xml:3 engine/net:3 engine/device:3 engine/input:3 engine/scene3d:3 " \
        "engine/audio:4 engine/anim:4 engine/ui:4 engine/physics:5 engine/render:5 engine/window:6 " \
        "shell:10 lessons:10 camera:10 objects:10 panels:10 annotation:10 assessment:10 " \
        "kits/math:10 kits/science:10 services:10 apps/tomo:20", pairs, " ")
  for (i in pairs) { split(pairs[i], kv, ":"); rank[kv[1]] = kv[2] + 0 }
  bad = 0
}
function layer(p,   parts) {
  split(p, parts, "/")
  if (parts[1] == "engine" || parts[1] == "kits" || parts[1] == "apps") return parts[1] "/" parts[2]
  return parts[1]
}
{
  file = $0; sub(/:.*/, "", file)
  inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
  from = layer(file); to = layer(inc)
  if (!(from in rank) || !(to in rank) || from == to) next
  if (rank[to] > rank[from] || (rank[to] == rank[from] && from ~ /^engine\//)) {
    print file " includes " inc ": " to " is not below " from
    bad = 1
  }
}
END {
  if (!bad) print "Every include points to the same layer or one below."
  exit bad
}'
