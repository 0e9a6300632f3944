/*
 * Entering takes effect after a delay and leaving at once, both through the shared flag `inside`.
 * Enter plays its animation and starts a routine that raises the flag when the buffer time is
 * over. Exit ends that routine, picks its animation by the flag and lowers it, while CheckState
 * only turns the flag into a tint.
 */
#include "camera/viewports/AmbientTransition.h"

#include "camera/core/DeveloperKeys.h"
#include "camera/core/MCam.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(AmbientTransition, eng::Behaviour, fields(transitionAnimation, target, animationBufferTime, cam, inside),
              methods(Enter, Exit, CheckState))

namespace {

void LogInside(bool inside) { eng::Log::Info(std::string("AmbientTransition inside: ") + (inside ? "true" : "false")); }

}  // namespace

void AmbientTransition::Play(const char* state) {
    if (transitionAnimation) transitionAnimation->Play(state);
}

void AmbientTransition::Enter() {
    // A second Enter during the wait starts the buffer time afresh, so two waits don't run side by
    // side.
    StopAllRoutines();
    StartRoutine(Buffer(), eng::Name("Buffer"));
    Play("Enter");
    if (!target || !target->GetComponent<MCam>()) return;
    if (MCam* main = MCam::GetInstance()) main->Select(target.get());
}

eng::Routine AmbientTransition::Buffer() {
    co_await eng::Seconds(animationBufferTime);
    inside = true;
    LogInside(inside);
}

void AmbientTransition::Exit() {
    LogInside(inside);
    StopAllRoutines();  // a pending buffer ends without marking the user inside
    // The flag must be read before it is cleared below. Leaving 0.1 s after entering, with a
    // buffer of 0.2 s, finds it false and plays "FadeOut".
    Play(inside ? "Exit" : "FadeOut");
    inside = false;
    LogInside(inside);
}

void AmbientTransition::CheckState() {
    if (cam) cam->colorInfluence = inside ? 1.0f : 0.0f;
}

std::string AmbientTransition::DebugState() const { return inside ? "inside" : "outside"; }

void AmbientTransition::Update() {
    if (!DeveloperKeys::Active() || !eng::Input::GetKey(eng::KeyCode::LeftShift)) return;
    if (eng::Input::GetKeyDown(eng::KeyCode::E)) {
        eng::Log::Info("Enter");
        Enter();
    }
    if (eng::Input::GetKeyDown(eng::KeyCode::R)) {
        eng::Log::Info("Exit");
        Exit();
    }
}

}  // namespace tomo
