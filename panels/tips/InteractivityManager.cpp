#include "panels/tips/InteractivityManager.h"

#include <algorithm>

#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "panels/tips/IInteractiveTip.h"

namespace tomo {

TOMO_REGISTER(InteractivityManager, eng::Behaviour, fields(togglesOn))

InteractivityManager& InteractivityManager::Instance() {
    if (auto* found = eng::FindOrCreate<InteractivityManager>({})) return *found;
    auto* o = eng::SceneObject::Create(objectName, eng::SceneObject::Find("Managers"));
    auto* made = o->AddComponent<InteractivityManager>();
    eng::RememberInstance(made);
    return *made;
}

void InteractivityManager::Register(IInteractiveTip* tip) {
    auto* owner = dynamic_cast<eng::Component*>(tip);
    if (!owner) return;  // only components can be tips: their lifetime is known
    for (const Entry& e : tips_)
        if (e.owner.get() == owner) return;
    tips_.push_back({eng::Ref<eng::Component>(owner), tip});
    if (tip->GetTipType() != TipType::TOGGLE) return;
    togglesOn ? tip->Show() : tip->Hide();
}

std::vector<IInteractiveTip*> InteractivityManager::Tips() const {
    std::vector<IInteractiveTip*> out;
    for (const Entry& e : tips_)
        if (e.owner) out.push_back(e.tip);
    return out;
}

void InteractivityManager::SetAll(bool show) {
    InteractivityManager& m = Instance();
    m.togglesOn = show;
    std::erase_if(m.tips_, [](const Entry& e) { return !e.owner; });
    const std::vector<Entry> tips = m.tips_;  // a tip may register others or be destroyed
    for (const Entry& e : tips)
        if (e.owner) show ? e.tip->Show() : e.tip->Hide();
}

void InteractivityManager::ShowToggles() { SetAll(true); }
void InteractivityManager::HideToggles() { SetAll(false); }

std::string InteractivityManager::DebugState() const {
    return std::string("toggles=") + (togglesOn ? "on" : "off") + " tips=" + std::to_string(Tips().size());
}

}  // namespace tomo
