/*
 * Records each moved object with its former layer, so that Restore can write the layers back and
 * empty the list. ChangeLayers may be called for several hierarchies before one Restore, which
 * then covers them all.
 */
#include "kits/science/lab/Exp_LayerChanger.h"

#include "engine/core/Engine.h"

namespace tomo {

Exp_LayerChanger& Exp_LayerChanger::ChangeLayers(eng::SceneObject* go, int targetLayer) {
    auto& changer = eng::Subsystem<Exp_LayerChanger>();
    if (!changer.made_) {
        changer.made_ = true;
        changer.targetLayer = targetLayer;
    }
    changer.AddAll(go);
    return changer;
}

Exp_LayerChanger* Exp_LayerChanger::Find() {
    Exp_LayerChanger* changer = eng::Engine::Get().FindSubsystem<Exp_LayerChanger>();
    return changer && changer->made_ ? changer : nullptr;
}

static bool EndsWith(const std::string& s, const std::string& end) {
    // The size test keeps the unsigned subtraction from wrapping. "Lamp_NOLC" has 9 characters and
    // "_NOLC" 5, so the comparison starts at 4.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

void Exp_LayerChanger::AddAll(eng::SceneObject* go) {
    // A second record would save the carried layer as the original: an object moved from 0 to 18
    // would be restored to 18.
    if (!go || Recorded(go)) return;
    if (!EndsWith(go->name, exception)) {
        objects.emplace_back(eng::Ref(go), go->layer);
        go->layer = targetLayer;
    }
    for (size_t i = 0; i < go->childCount(); ++i)
        if (eng::SceneObject* child = go->GetChild(i); child->activeSelf()) AddAll(child);
}

bool Exp_LayerChanger::Recorded(const eng::SceneObject* go) const {
    for (const auto& entry : objects)
        if (entry.first.get() == go) return true;
    return false;
}

void Exp_LayerChanger::Restore() {
    for (auto& [ref, layer] : objects)
        if (eng::SceneObject* o = ref.get()) o->layer = layer;
    objects.clear();
}

}  // namespace tomo
