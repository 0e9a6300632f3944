#pragma once
// The player's dump: an object tree as indented text with active flags, components and values.
#include <string>

namespace eng {
class SceneObject;
}

namespace tomo::app {

// One object's line: "Name (inactive) [Comp1, Comp2] comp: state; ..."
std::string DumpLine(const eng::SceneObject& object);
// The tree below an object, or the whole active scene and the kept objects when null.
std::string DumpTree(const eng::SceneObject* root);

}  // namespace tomo::app
