#pragma once
// Moves a carried object's hierarchy to one layer and puts every object back afterwards.
// Objects whose names end with `exception` keep their own layer (their descendants still move).
// One changer per engine, made by the first ChangeLayers, whose layer later calls keep.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/objects/Object.h"
#include "engine/core/objects/SceneObject.h"

namespace tomo {

class Exp_LayerChanger {
public:
    std::vector<std::pair<eng::Ref<eng::SceneObject>, int>> objects;  // object and its saved layer
    bool Recorded(const eng::SceneObject* go) const;
    int targetLayer = 0;
    std::string exception = "_NOLC";

    static Exp_LayerChanger& ChangeLayers(eng::SceneObject* go, int targetLayer);
    // The changer of the current engine, or nothing before the first ChangeLayers.
    static Exp_LayerChanger* Find();
    void AddAll(eng::SceneObject* go);
    void Restore();

private:
    bool made_ = false;
};

}  // namespace tomo
