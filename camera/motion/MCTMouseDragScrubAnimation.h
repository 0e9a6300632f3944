#pragma once
// Turns rotation input into scrubbing of its object's animation states: horizontal input moves
// the x state's normalised time, vertical input the y state's. The animator stands still once
// the user has scrubbed, and while an annotation is edited.
#include <string>

#include "camera/core/MCTargetBehaviour.h"
#include "engine/anim/Animator.h"

namespace tomo {

class MCTMouseDragScrubAnimation : public MCTRotate {
    TOMO_COMPONENT(MCTMouseDragScrubAnimation)

    eng::Ref<eng::Animator> animator;
    int xLayer = 0;
    std::string xAnimation = "Anim";
    int xHash = 0;
    float xSensitivity = 1;
    int yLayer = 0;
    std::string yAnimation = "Anim";
    int yHash = 0;
    float ySensitivity = 1;
    float animatorInitialSpeed = 1;
    bool initialized = false;
    float xNorm = 0, yNorm = 0;
    float lastSpeed = 0;

    int Priority() override { return 5; }
    void RotateBy(eng::Vector3 delta, MCam* cam) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool ValidLayer(int layer) const;
    void ScrubX(float dx);
    void ScrubY(float dy);
    bool SameStates() const { return xAnimation == yAnimation && xLayer == yLayer; }
};

}  // namespace tomo
