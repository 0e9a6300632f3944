#pragma once
// Blinks the colour of the renderer on its object between `startColor` and `endColor`: at each
// physics step the colour follows a triangle over `period` seconds of game time (start colour at
// the period's ends, end colour at its middle). With a limit (`numberOfBlinks` not -1) it stops
// once that many period ends were counted; a count is every physics step within 0.03 s of the
// end of a period, so several steps near one end may each count.
#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"

namespace tomo {

class BlinkerScript : public eng::Behaviour {
    TOMO_COMPONENT(BlinkerScript)

    float period = 1;
    int numberOfBlinks = -1;  // -1: no limit
    eng::Color startColor = eng::Color::white;
    eng::Color endColor = eng::Color::black;

    // Counts blinks from 0 again (also done whenever the component is enabled).
    void reset() { blinks_ = 0; }
    int blinks() const { return blinks_; }

protected:
    void OnEnable() override { reset(); }
    void FixedUpdate() override;

private:
    int blinks_ = 0;
};

}  // namespace tomo
