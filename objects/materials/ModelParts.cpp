/*
 * Finds a model's parts by searching the lower-cased names of its direct children for a word per
 * kind, either as a fresh list or merged into an existing one.
 */
#include "objects/materials/ModelParts.h"

#include <algorithm>
#include <string>

#include "engine/core/objects/SceneObject.h"
#include "engine/text/Ascii.h"

namespace tomo {

namespace {

// Indexed by PartKind's numeric value, so the order must match the enum.
constexpr const char* kWords[] = {"mesh", "cutted", "whole", "highlight"};

}  // namespace

const char* PartWord(PartKind kind) { return kWords[static_cast<int>(kind)]; }

bool IsPartName(std::string_view name, PartKind kind) {
    // A plain substring test: "Mesh_Highlight" is both a Mesh and a Highlight part.
    return eng::strings::AsciiLower(name).find(PartWord(kind)) != std::string::npos;
}

std::vector<eng::SceneObject*> ModelParts(const eng::SceneObject& model, PartKind kind) {
    std::vector<eng::SceneObject*> parts;
    for (eng::SceneObject* child : model.children())
        if (IsPartName(child->name, kind)) parts.push_back(child);
    return parts;
}

void AddModelParts(std::vector<eng::Ref<eng::SceneObject>>& parts, const eng::SceneObject& model,
                   std::initializer_list<PartKind> kinds) {
    for (eng::SceneObject* child : model.children()) {
        bool wanted = std::any_of(kinds.begin(), kinds.end(), [&](PartKind k) { return IsPartName(child->name, k); });
        // The search also covers entries listed before the call, so repeated calls add no
        // duplicates.
        if (wanted && std::find(parts.begin(), parts.end(), child) == parts.end()) parts.emplace_back(child);
    }
}

}  // namespace tomo
