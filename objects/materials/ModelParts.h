#pragma once
// The parts of a model object: its direct children (inactive ones included, the object itself and
// deeper descendants not) recognised by a word in their lower-cased names. A child whose name
// holds several words is a part of each kind.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/objects/Object.h"

namespace eng {
class SceneObject;
}

namespace tomo {

enum class PartKind { Mesh, Cutted, Whole, Highlight };

// The word a part's lower-cased name contains: "mesh", "cutted", "whole", "highlight".
const char* PartWord(PartKind kind);

// Whether `name`, lower-cased, contains the kind's word.
bool IsPartName(std::string_view name, PartKind kind);

// The direct children of `model` that are parts of `kind`, in child order.
std::vector<eng::SceneObject*> ModelParts(const eng::SceneObject& model, PartKind kind);

// Appends to `parts` the children of `model` that are parts of any of `kinds` and are not listed
// yet (in child order), so each part is listed once. Empty entries already listed stay.
void AddModelParts(std::vector<eng::Ref<eng::SceneObject>>& parts, const eng::SceneObject& model,
                   std::initializer_list<PartKind> kinds);

}  // namespace tomo
