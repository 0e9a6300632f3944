#!/usr/bin/env bash
# Fails when a source includes a header of a layer above its own. Each layer has a rank; a file may
# include its own layer and layers of a lower rank. A layer is a folder, or a few files of a folder
# that another library holds (ARCHITECTURE.md): the longest matching prefix names a file's layer.
# Engine folders of one rank may not include each other; each system library has a rank of its own.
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
        "shell:10 annotation/PersistenceManager:10 annotation/PObjectReference:10 " \
        "annotation/PersistData:10 annotation/XmlManipulator:10 annotation/QorSerial:10 " \
        "panels/tips/IInteractiveTip:10 panels/layout:10 " \
        "kits/science/effects/ColorFade:11 kits/science/effects/AlterMaterialRenderQueue:11 " \
        "services:12 camera:13 " \
        "objects:14 camera/selection/reactions/MCTHighlightOnSelect:14 lessons/StepSetup:14 " \
        "lessons/UniqueLessonManager:14 lessons/ViewMode:14 panels/widgets/controls/UIColorPicker:14 " \
        "lessons:15 camera/selection/reactions/MCTSelectGoToScene:15 " \
        "panels:16 camera/selection/reactions/MCTViewModeCallback:16 lessons/older/SOBottomMenu:16 " \
        "lessons/setups/view/SSClickPedagogicalPopup:16 lessons/setups/view/SSHideText:16 " \
        "lessons/setups/view/SSPopUpTriggerButton:16 lessons/setups/view/SSSetTipActive:16 " \
        "lessons/setups/view/SSShowAnimationSlider:16 lessons/setups/view/SSViewMode:16 " \
        "annotation:17 assessment:18 " \
        "kits/math:19 objects/zones/ChangeMaterialWhenInsideBounds:19 kits/science:20 " \
        "shell/interface/InterfaceInitializer:21 shell/scenes/MainSceneSelectorGUI:21 " \
        "shell/scenes/StartSceneLoader:21 shell/devtools:21 " \
        "apps/tomo:25", pairs, " ")
  for (i in pairs) { split(pairs[i], kv, ":"); rank[kv[1]] = kv[2] + 0 }
  bad = 0
}
# The longest ranked prefix of the path, cut at a slash or at the file name without its extension.
function layer(p,   q, cut) {
  q = p; sub(/\.[a-z]+$/, "", q)
  while (q != "") {
    if (q in rank) return q
    cut = match(q, /\/[^\/]*$/)
    if (!cut) return ""
    q = substr(q, 1, cut - 1)
  }
  return ""
}
{
  file = $0; sub(/:.*/, "", file)
  inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
  from = layer(file); to = layer(inc)
  if (from == "" || to == "" || from == to) next
  if (rank[to] > rank[from] || (rank[to] == rank[from] && from ~ /^engine\//)) {
    print file " includes " inc ": " to " is not below " from
    bad = 1
  }
}
END {
  if (!bad) print "Every include points to the same layer or one below."
  exit bad
}'
