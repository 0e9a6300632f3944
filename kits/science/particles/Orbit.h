#pragma once
// Leaves a trail of particle points round its object: one second after its first frame an
// "Orbiter" child, orbitDistance away, circles the object about the world vertical, dropping a
// copy of `pointEffect` at every step, until it has orbited 1.1 × pointMultiplier seconds
// (about 356 degrees).
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/math/Color.h"

namespace tomo {

class Orbit : public eng::Behaviour {
    TOMO_COMPONENT(Orbit)

    // The longest pointMultiplier: an orbit of 66 s, about 2,000 trail points. Larger values from
    // a book are cut to it; from code (or not a number) they count as it.
    static constexpr float kLongestMultiplier = 60;

    float orbitDistance = 6;
    float pointMultiplier = 1;  // seconds per orbit, roughly
    eng::Ref<eng::SceneObject> pointEffect;  // the object copied for each trail point
    eng::Color effectColor = eng::Color::white;

    // One step of the orbit (repeated every 0.033 s once started).
    void OrbitStep();

    eng::SceneObject* orbiter() const { return orbiter_.get(); }
    float counter() const { return counter_; }
    float degrees() const { return degrees_; }
    // How long the orbit lasts: 1.1 x pointMultiplier seconds, at most 1.1 x kLongestMultiplier.
    float OrbitSeconds() const;
    bool orbiting() const { return orbiting_; }
    std::string DebugState() const override;

protected:
    void Start() override;

private:
    eng::Ref<eng::SceneObject> orbiter_;
    float counter_ = 0;
    float degrees_ = 0;
    bool orbiting_ = false;
};

}  // namespace tomo
