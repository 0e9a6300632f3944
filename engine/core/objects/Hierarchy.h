#pragma once
// A per-engine count of changes to the scene's shape: objects made active or inactive, moved
// to another parent or place among their siblings, components added or removed, behaviours
// enabled or disabled. Caches built from the hierarchy compare it to know they still hold.
namespace eng {

unsigned HierarchyVersion();
void BumpHierarchyVersion();

}  // namespace eng
