#pragma once
// Emits the object's particles while a mark holds; emission is off from the start and again
// once no mark holds.
#include "objects/tracks/tween/Tween.h"

namespace tomo {

struct SmokeMark : TweenMark {
    TOMO_RECORD(SmokeMark)
};

class SmokeControl : public TweenOf<SmokeMark> {
    TOMO_COMPONENT(SmokeControl)

protected:
    void Started() override;
    void Calculate() override;
    void Idle() override;

private:
    void SetEmission(bool on);
};

}  // namespace tomo
