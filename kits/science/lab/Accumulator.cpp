/*
 * Integrates a pushed speed into a clamped amount and displays that speed. Holding calls AddSpeed
 * during the frame, which sets moved_; LateUpdate then moves the amount, announces a level change
 * and, if no push came, lets the speed fall toward 0. The fallback fields describe a fall in
 * progress, and a new push cancels it. AccumulatorHeat reads speed and amount in its own Update,
 * before that frame's LateUpdate, and writes nothing back.
 */
#include "kits/science/lab/Accumulator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(Accumulator, eng::Behaviour,
              fields(amount, minAmount, maxAmount, speed, minSpeed, maxSpeed, startAmount, startSpeed, startLevel, zero,
                     threshold, currentLevel, snapBackTime),
              methods(AddSpeed, SetFallBack, Reset, BlockCamera))
TOMO_REGISTER(AccumulatorTrigger, eng::Behaviour, fields(ac, amount), methods(Holding))
TOMO_REGISTER(AccumulatorHeat::StepPosition, void, fields(position, amount))
TOMO_REGISTER(AccumulatorHeat, eng::Behaviour,
              fields(acc, maxSpeed, minSpeed, maxAngle, minAngle, rotationTarget, rotationDirection, colorTarget,
                     defaultColor, maxColor, minColor, objectsToMove))

void Accumulator::AddSpeed(float plusSpeed) {
    // A push ends a running fall-back, so the speed builds on what is left of it. moved_ tells
    // LateUpdate that this frame had a push.
    fallback_ = false;
    fallbackTime_ = 0;
    moved_ = true;
    speed = std::clamp(speed + plusSpeed, minSpeed, maxSpeed);
}

void Accumulator::SetFallBack() {
    if (snapBackTime > 0) {
        fallbackTime_ = snapBackTime;
        // The slope is fixed here for the whole fall: speed 6 with a snapBackTime of 2 loses 3 per
        // second.
        fallbackSpeed_ = -speed / snapBackTime;
    } else {
        speed = zero;
    }
    fallback_ = true;
}

void Accumulator::Reset() {
    // No message is sent from here. If startAmount does not lie in startLevel, the next LateUpdate
    // announces the difference.
    amount = startAmount;
    speed = startSpeed;
    currentLevel = startLevel;
}

// The caller must make sure threshold is not 0. With zero 0 and threshold 10, 25 gives 2 and -10
// gives -1, while everything between -10 and 10 gives 0, so level 0 is two thresholds wide.
int Accumulator::LevelOf(float a) const { return static_cast<int>(std::trunc((a - zero) / threshold)); }

void Accumulator::FallBackStep(float dt) {
    fallbackTime_ -= dt;
    if (fallbackTime_ <= 0) {
        fallback_ = false;
        // Set outright, so rounding in the summed steps leaves no small speed behind that would
        // start another fall.
        speed = 0;
    } else {
        speed += fallbackSpeed_ * dt;
    }
}

void Accumulator::LateUpdate() {
    const float dt = eng::Time::deltaTime();
    amount = std::clamp(amount + speed * dt, minAmount, maxAmount);
    if (threshold > 0) {
        const int level = LevelOf(amount);
        // A jump over several levels is announced once: going from 0 to 2 sends LevelChange with 2
        // and a single Next. currentLevel changes after the messages, so a receiver that reads it
        // during them still sees the old level.
        if (level != currentLevel) {
            gameObject()->SendMessage("LevelChange", level, false);
            gameObject()->SendMessage(level > currentLevel ? "Next" : "Previous", {}, false);
            currentLevel = level;
        }
    }
    // Without a push, a running fall continues, or a new one starts if there is speed left and
    // takes its first step in the same frame. With a push, the speed falls only if SetFallBack was
    // called after it.
    if (!moved_) {
        if (fallback_) {
            FallBackStep(dt);
        } else if (speed != 0) {
            SetFallBack();
            FallBackStep(dt);
        }
    } else if (fallback_) {
        FallBackStep(dt);
    }
    // Cleared last, so a push counts for one frame and the fall begins on the first frame without
    // one.
    moved_ = false;
}

std::string Accumulator::DebugState() const {
    return "amount=" + eng::FixedText(amount, 2) + " speed=" + eng::FixedText(speed, 2) +
           " level=" + std::to_string(currentLevel);
}

void AccumulatorTrigger::Holding() {
    // Scaling by the frame time makes the gain independent of the frame rate: an amount of 1 held
    // for 3 s adds 3, up to the speed limits.
    if (Accumulator* a = ac.get()) a->AddSpeed(amount * eng::Time::deltaTime());
}

void AccumulatorHeat::Start() {
    if (!acc) {
        eng::Log::Warning("No Accumulator found!");
        eng::Destroy(this);
        return;
    }
    // The rest rotation of the needle. Update goes back to it before turning, so the angles of
    // successive frames do not add up.
    if (eng::Transform* t = rotationTarget.get()) origin_ = t->rotation();
}

void AccumulatorHeat::SetColour(eng::Color c) {
    eng::Transform* t = colorTarget.get();
    eng::Renderer* r = t ? t->gameObject()->GetComponent<eng::Renderer>() : nullptr;
    if (r) r->material()->SetColor(c);
}

// The share of a limit; a limit of 0 counts as reached, instead of dividing by it.
static float Share(float s, float limit) { return limit != 0 ? s / limit : 1.0f; }

void AccumulatorHeat::Update() {
    const Accumulator* a = acc.get();
    if (!a) return;
    const float s = a->speed;
    eng::Transform* needle = rotationTarget.get();
    // At rest the needle and colour return to their defaults, and the movers are not called, so
    // they keep what they were last given.
    if (s == 0) {
        if (needle) needle->SetRotation(origin_);
        SetColour(defaultColor);
        return;
    }
    // Dividing by the limit of the same sign makes the share positive: speed -5 with minSpeed -10
    // gives 0.5, and minAngle -120 then turns the needle by -60. The share is clamped for the
    // colour but not for the angle, so a speed beyond the limit here turns the needle past its end
    // angle.
    const float t = s > 0 ? Share(s, maxSpeed) : Share(s, minSpeed);
    const float angle = t * (s > 0 ? maxAngle : minAngle);
    if (needle) {
        needle->SetRotation(origin_);
        needle->Rotate(rotationDirection, angle, eng::Transform::Space::Self);
    }
    SetColour(eng::Color::Lerp(defaultColor, s > 0 ? maxColor : minColor, std::clamp(t, 0.0f, 1.0f)));
    for (const auto& m : objectsToMove)
        if (Mover* mover = m.get()) mover->Move(a->amount);
}

}  // namespace tomo
