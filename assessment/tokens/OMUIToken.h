#pragma once
// A token's button in the on-screen list, with its identifier, description and optional 3D
// counterpart. A token is in the list (shown, enabled), selected, or placed on a slot (hidden,
// disabled).
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

class OMUIGroup;
class OMSlot;
class OMWorldToken;

class OMUIToken : public eng::Behaviour {
    TOMO_COMPONENT(OMUIToken)

    eng::Ref<eng::Button> button;
    eng::Ref<eng::RectTransform> menuToken;
    std::string id;
    std::string description;
    eng::Ref<OMWorldToken> worldToken;
    eng::Ref<eng::SceneObject> highlight;
    eng::Ref<eng::RectTransform> dragToken;
    eng::Ref<OMUIGroup> group;
    bool tokenEnabled = true;
    std::string translationFileId = "Default";
    // The slot it is on, or none.
    eng::Ref<OMSlot> placedOn;

    const std::string& Id() const { return id; }
    bool TokenEnabled() const { return tokenEnabled; }
    bool Placed() const { return placedOn.get() != nullptr; }
    // Its entry in the list is shown.
    bool Shown() const;
    eng::SceneObject* MenuObject() const;

    void SelfSelect();
    bool IsSelected() const;
    void Release();
    void SendTo(OMSlot* slot);
    void Enable();
    void Disable();
    void Show();
    void Hide();
    void Reset();
    void Highlight();
    void UnHighlight();

    std::string DebugState() const override;

protected:
    void Awake() override;
};

}  // namespace tomo
