/*
 * Carries out one step-object command. Execute checks the state, then uses the operation's number
 * to pick a runner from a table, and the runner reads the two texts and acts on the target. What
 * the texts mean depends on the runner: most take a name first and an argument second, while
 * lights and positions take the number first. Numbers that cannot be read are logged and leave the
 * target as it was.
 */
#include "lessons/older/ObjectBehaviourAtribute.h"

#include <array>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/looks/Light.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "lessons/older/CommandWords.h"

namespace tomo {

TOMO_REGISTER(ObjectBehaviourAtribute, void, fields(condition, inputOne, inputTwo, command, target, interactingObject))

namespace {

using Command = ObjectBehaviourAtribute;
using older::Switch;

// Toggle reads the component's own enabled flag, so On and Off give the same result however often
// they run, while Toggle alternates.
void Set(eng::Behaviour& b, Switch s) { b.SetEnabled(s == Switch::On || (s == Switch::Toggle && !b.enabled())); }

void NotANumber(const Command& c, const std::string& text) {
    eng::Log::Warning("Step object command " + c.inputOne + ": \"" + text + "\" is not a number; nothing done");
}

// `inputOne` names the class and `inputTwo` the switch. An empty switch returns before the lookup,
// so it gives no warning even for an unknown class. A known class that the target does not carry
// is passed over silently.
void ToggleComponent(const Command& c, eng::SceneObject& target) {
    Switch s = older::ReadSwitch(c.inputTwo);
    if (s == Switch::None) return;
    const eng::TypeInfo* type = eng::Registry::Find(c.inputOne);
    if (!type || !type->IsA(eng::TypeOf<eng::Behaviour>())) {
        eng::Log::Warning("Step object command: no script class named \"" + c.inputOne + "\"");
        return;
    }
    if (auto* b = dynamic_cast<eng::Behaviour*>(target.GetComponent(*type))) Set(*b, s);
}

// Toggle is decided for each renderer by itself: of two renderers, one on and one off, the pair
// swaps and does not become uniform.
void ToggleMesh(const Command& c, eng::SceneObject& target) {
    Switch s = older::ReadSwitch(c.inputTwo);
    if (s == Switch::None) return;
    for (eng::MeshRenderer* r : target.GetComponentsInChildren<eng::MeshRenderer>(false)) Set(*r, s);
}

void ToggleActive(const Command& c, eng::SceneObject& target) {
    Switch s = older::ReadSwitch(c.inputTwo);
    if (s == Switch::None) return;
    // Toggle looks at the state in the hierarchy. An object whose own flag is on but whose parent
    // is inactive counts as off, so Toggle sets its flag on.
    target.SetActive(s == Switch::On || (s == Switch::Toggle && !target.activeInHierarchy()));
}

// A speed below 1 starts the clip at its end, any other at its start (kept as books rely on it).
void PlayAnimation(const Command& c, eng::SceneObject& target) {
    auto* legacy = target.GetComponent<eng::Animation>();
    // Without a speed, the clip is started on both animation systems if the target has both. With
    // a speed, only the legacy component is used.
    if (c.inputTwo.empty()) {
        if (auto* animator = target.GetComponent<eng::Animator>()) animator->Play(c.inputOne);
        if (legacy) legacy->Play(c.inputOne);
        return;
    }
    if (!legacy) return;
    std::optional<float> speed = older::ReadNumber(c.inputTwo);
    if (!speed) return NotANumber(c, c.inputTwo);
    // Stopping here when the clip did not start keeps the state lookup below from being used for a
    // clip that is not there.
    if (!legacy->Play(c.inputOne)) return;
    eng::AnimationState* state = legacy->GetState(c.inputOne);
    // Speed -1 starts at 1 and plays backwards; 0.5 also starts at 1; 1 and 2 start at 0.
    state->SetNormalizedTime(*speed < 1 ? 1.0f : 0.0f);
    state->speed = *speed;
}

// The shared path of the text, integer and float messages: a command without a method name, or
// with a target inactive in the hierarchy, sends nothing.
void Send(const Command& c, eng::SceneObject& target, const eng::Value& arg) {
    if (c.inputOne.empty() || !target.activeInHierarchy()) return;
    target.SendMessage(eng::Name(c.inputOne), arg, true);
}

void SendString(const Command& c, eng::SceneObject& target) {
    // An empty second text is sent as an empty value, not as an empty string.
    Send(c, target, c.inputTwo.empty() ? eng::Value() : eng::Value(c.inputTwo));
}

void SendInt(const Command& c, eng::SceneObject& target) {
    // The number is read before Send makes its checks, so a bad one is logged even when the target
    // is inactive.
    if (std::optional<int> v = older::ReadInteger(c.inputTwo)) return Send(c, target, eng::Value(*v));
    NotANumber(c, c.inputTwo);
}

void SendFloat(const Command& c, eng::SceneObject& target) {
    if (std::optional<float> v = older::ReadNumber(c.inputTwo)) return Send(c, target, eng::Value(*v));
    NotANumber(c, c.inputTwo);
}

// Does not go through Send, so the target's active state is not checked here.
void SendObject(const Command& c, eng::SceneObject& target) {
    if (c.inputOne.empty()) return;
    target.SendMessage(eng::Name(c.inputOne), eng::Value(c.interactingObject.get()), true);
}

// The number is in `inputOne` and the mode in `inputTwo`: "0.5" with "groupmultiply" halves each
// light found under the target.
void ChangeLight(const Command& c, eng::SceneObject& target) {
    std::optional<float> value = older::ReadNumber(c.inputOne);
    if (!value) return NotANumber(c, c.inputOne);
    older::LightMode mode = older::ReadLightMode(c.inputTwo);
    auto apply = [&](eng::Light& l) { l.intensity = older::ApplyLight(mode.op, l.intensity, *value); };
    if (mode.group) {
        for (eng::Light* l : target.GetComponentsInChildren<eng::Light>(false)) apply(*l);
    } else if (auto* own = target.GetComponent<eng::Light>()) {
        apply(*own);
    }
}

void SetPosition(const Command& c, eng::SceneObject& target) {
    std::optional<older::PositionAxis> axis = older::ReadPositionAxis(c.inputTwo);
    // An unknown axis word ends silently, while a bad number after a good axis is logged.
    if (!axis) return;
    std::optional<float> value = older::ReadNumber(c.inputOne);
    if (!value) return NotANumber(c, c.inputOne);
    eng::Transform& t = *target.transform();
    // The whole position is read, one coordinate replaced and the result written back in the same
    // space. "setglobaly" with "2" turns a world position of (1, 5, 3) into (1, 2, 3).
    eng::Vector3 p = axis->world ? t.position() : t.localPosition();
    (axis->axis == 0 ? p.x : axis->axis == 1 ? p.y : p.z) = *value;
    axis->world ? t.SetPosition(p) : t.SetLocalPosition(p);
}

using Runner = void (*)(const Command&, eng::SceneObject&);
// Indexed by Operation.
constexpr std::array<Runner, 10> kRunners{ToggleComponent, ToggleMesh, ToggleActive, PlayAnimation, SendString,
                                         SendInt,         SendFloat,  ChangeLight,  SetPosition,   SendObject};

}  // namespace

void ObjectBehaviourAtribute::Execute(const std::string& state) {
    condition = older::Lower(condition);
    if (!older::SameState(condition, state)) return;
    // The table's order must match the numbers of Operation, so a new operation needs its runner
    // at the same index. A stored number outside 0 to 9 is caught below, a negative one too, since
    // the cast makes it very large.
    const auto index = static_cast<size_t>(command);
    eng::SceneObject* t = target.get();
    if (!t || index >= kRunners.size()) return;
    kRunners[index](*this, *t);
}

}  // namespace tomo
