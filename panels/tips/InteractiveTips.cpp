/*
 * Implements three tips that list themselves with InteractivityManager and are then shown or
 * hidden by it. The generic tip registers at each enable and hides itself when disabled, while the
 * pulse and debugger tips register once, in Awake. IsShowable follows the object's activity in the
 * scene, and the manager reads it to decide whether the button for that kind is visible.
 */
#include "panels/tips/InteractiveTips.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/ParticleSystem.h"

namespace tomo {

TOMO_REGISTER(GenericInteractiveTip, eng::Behaviour, fields(tipsOn, tipsOff), methods(Show, Hide, Purge))
TOMO_REGISTER(PulseInteractiveParticleTip, eng::Behaviour, fields(myTips), methods(Show))
TOMO_REGISTER(DebuggerInteractiveTip, eng::Behaviour, methods(Show, Hide))

namespace {

void SetAll(const std::vector<eng::Ref<eng::SceneObject>>& list, bool active) {
    // Empty or destroyed entries are passed over, so the lists work without calling Purge first.
    for (const auto& ref : list)
        if (eng::SceneObject* o = ref.get()) o->SetActive(active);
}

}  // namespace

void GenericInteractiveTip::OnEnable() {
    // Runs at each enable; the manager keeps one entry per component, so enabling again does not
    // list the tip twice.
    InteractivityManager::Register(this);
    if (InteractivityManager::IsShowingToggle()) Show();
}

void GenericInteractiveTip::Show() {
    SetAll(tipsOn, true);
    SetAll(tipsOff, false);
}

void GenericInteractiveTip::Hide() {
    SetAll(tipsOn, false);
    SetAll(tipsOff, true);
}

bool GenericInteractiveTip::IsShowable() { return gameObject()->activeInHierarchy(); }

void GenericInteractiveTip::Purge() {
    auto dead = [](const eng::Ref<eng::SceneObject>& r) { return !r; };
    std::erase_if(tipsOn, dead);
    std::erase_if(tipsOff, dead);
}

void PulseInteractiveParticleTip::Awake() { InteractivityManager::Register(this); }

void PulseInteractiveParticleTip::Show() {
    for (const auto& ref : myTips) {
        eng::SceneObject* o = ref.get();
        auto* ps = o ? o->GetComponent<eng::ParticleSystem>() : nullptr;
        if (!ps) continue;
        // Switching off and on leaves the object active even if it was inactive before.
        o->SetActive(false);
        ps->playOnAwake = true;
        o->SetActive(true);
        // The engine plays on awake only once in a system's life: restart it from its beginning.
        ps->Stop();
        ps->Clear();
        ps->Play();
    }
}

bool PulseInteractiveParticleTip::IsShowable() { return gameObject()->activeInHierarchy(); }

void PulseInteractiveParticleTip::OnDisable() {
    for (const auto& ref : myTips)
        if (eng::SceneObject* o = ref.get())
            if (auto* ps = o->GetComponent<eng::ParticleSystem>()) ps->Clear();
}

// As a toggle tip it logs a line already here, since registering calls Show or Hide at once.
void DebuggerInteractiveTip::Awake() { InteractivityManager::Register(this); }

void DebuggerInteractiveTip::Show() { eng::Log::Info(gameObject()->name + " can do something neat"); }

void DebuggerInteractiveTip::Hide() { eng::Log::Info(gameObject()->name + " can NOT do something neat"); }

bool DebuggerInteractiveTip::IsShowable() { return gameObject()->activeInHierarchy(); }

}  // namespace tomo
