#pragma once
// A group of tokens and slots: one token selected at a time, its description on the display,
// taps on slots sending the selected token there, and a reset returning every token.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class OMUIToken;
class OMSlot;

class OMUIGroup : public eng::Behaviour {
    TOMO_COMPONENT(OMUIGroup)

    std::vector<eng::Ref<OMUIToken>> tokens;
    std::vector<eng::Ref<OMSlot>> slots;
    eng::Ref<eng::Text> display;
    eng::Ref<OMUIToken> selected;
    bool deactivateWorld = false;

    void Select(OMUIToken* token);
    void SelectSlot(OMSlot* slot);
    void Unselect();
    void Unselect(OMUIToken* token);
    OMUIToken* Selected() const { return selected.get(); }
    void AddSlot(OMSlot* slot);
    void RemoveSlot(OMSlot* slot);
    void Reset();
    // A short click anywhere: clears the selection when it hit nothing in the scene.
    void UnselectCheck();
    // The same with the scene hits under the pointer given.
    void UnselectCheck(bool hitSomething);
    bool Lists(const OMSlot* slot) const;
    bool Lists(const OMUIToken* token) const;

    std::string DebugState() const override;

protected:
    void Start() override;
};

}  // namespace tomo
