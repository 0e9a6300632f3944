#pragma once
// Small helpers of the model-object behaviours: the part words tested against lower-cased object
// names, and switching a list of objects on or off.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/text/Utf8.h"

namespace tomo::parts {

inline constexpr std::string_view kMesh = "mesh";
inline constexpr std::string_view kCut = "cutted";
inline constexpr std::string_view kWhole = "whole";
inline constexpr std::string_view kHighlight = "highlight";

inline std::string LowerName(const eng::SceneObject& o) { return eng::utf8::ToLower(o.name); }
inline bool Has(std::string_view lowerName, std::string_view word) {
    return lowerName.find(word) != std::string_view::npos;
}

// Activates or deactivates every object of the list that still exists. The list is a copy: the
// objects' enable and disable callbacks may change the list they came from.
inline void SetAllActive(std::vector<eng::Ref<eng::SceneObject>> objects, bool active) {
    for (const auto& ref : objects)
        if (eng::SceneObject* o = ref.get()) o->SetActive(active);
}

}  // namespace tomo::parts
