/*
 * Builds the indented text of object trees. DumpTree picks the roots, DumpInto walks each one
 * depth first with two spaces per level, and DumpLine writes a single object without looking at
 * its children.
 */
#include "apps/tomo/Dump.h"

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"

namespace tomo::app {
namespace {

void DumpInto(const eng::SceneObject& o, int depth, std::string& out) {
    // Leaves out the whole subtree, though DumpLine still describes a hidden object when called on
    // it directly.
    if (o.hidden) return;
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += DumpLine(o);
    out += '\n';
    for (size_t i = 0; i < o.childCount(); ++i) DumpInto(*o.GetChild(i), depth + 1, out);
}

}  // namespace

std::string DumpLine(const eng::SceneObject& o) {
    std::string line = o.name;
    if (!o.activeSelf()) line += " (inactive)";
    line += " [";
    // States are gathered apart because they follow the closing bracket, as in "Lamp [A, B
    // (disabled)] B: on".
    std::string states;
    bool first = true;
    for (auto& c : o.components()) {
        const std::string& type = c->GetType().name();
        if (!first) line += ", ";
        line += type;
        first = false;
        auto* b = dynamic_cast<const eng::Behaviour*>(c.get());
        if (b && !b->enabled()) line += " (disabled)";
        std::string state = c->DebugState();
        if (!state.empty()) states += (states.empty() ? "" : "; ") + type + ": " + state;
    }
    line += "]";
    if (!states.empty()) line += " " + states;
    return line;
}

std::string DumpTree(const eng::SceneObject* root) {
    std::string out;
    if (root) {
        DumpInto(*root, 0, out);
        return out;
    }
    eng::Engine& e = eng::Engine::Get();
    out += "scene " + e.activeScene().name() + "\n";
    // Roots start at depth 1 to sit under their heading.
    for (auto* r : e.activeScene().GetRootObjects()) DumpInto(*r, 1, out);
    if (e.keptScene().rootCount()) {
        out += "kept\n";
        for (auto* r : e.keptScene().GetRootObjects()) DumpInto(*r, 1, out);
    }
    return out;
}

}  // namespace tomo::app
