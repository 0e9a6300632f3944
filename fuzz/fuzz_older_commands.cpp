// Older step-object commands: any operation number and any argument texts must run against a
// small scene (lights, meshes, an animation, a receiver) without a crash; the word reader gives
// nothing for blank text and numbers are finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene3d/looks/Light.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "lessons/older/CommandWords.h"
#include "lessons/older/StepObjectBehavior.h"

namespace {

// The input: one byte of operation per command, then condition, inputOne and inputTwo
// separated by newlines; commands separated by a zero byte.
std::vector<tomo::ObjectBehaviourAtribute> Read(const std::string& text, eng::SceneObject* target,
                                                eng::SceneObject* other) {
    std::vector<tomo::ObjectBehaviourAtribute> out;
    size_t at = 0;
    while (at < text.size() && out.size() < 64) {
        size_t end = text.find('\0', at);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(at, end - at);
        at = end + 1;
        if (part.empty()) continue;
        tomo::ObjectBehaviourAtribute c;
        c.command = static_cast<tomo::ObjectBehaviourAtribute::Operation>(static_cast<signed char>(part[0]) % 12);
        std::string* fields[] = {&c.condition, &c.inputOne, &c.inputTwo};
        size_t f = 0;
        for (size_t i = 1; i < part.size(); ++i) {
            if (part[i] == '\n' && f < 2) ++f;
            else *fields[f] += part[i];
        }
        c.target = eng::Ref(part.size() % 2 ? target : other);
        c.interactingObject = eng::Ref(other);
        out.push_back(std::move(c));
    }
    return out;
}

void CheckWords(const std::string& text) {
    if (tomo::older::Word(text).empty() != (tomo::older::ReadSwitch(text) == tomo::older::Switch::None))
        __builtin_trap();
    if (auto v = tomo::older::ReadNumber(text); v && !std::isfinite(*v)) __builtin_trap();
    (void)tomo::older::ReadLightMode(text);
    (void)tomo::older::ReadPositionAxis(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckWords(text);
    eng::Engine engine;
    auto* target = eng::SceneObject::Create("Target");
    target->AddComponent<eng::Light>();
    target->AddComponent<eng::MeshRenderer>();
    auto* animation = target->AddComponent<eng::Animation>();
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->SetLength(1);
    animation->AddClip(clip, "Clip");
    auto* other = eng::SceneObject::Create("Other", target);
    other->AddComponent<eng::Light>();
    auto* step = eng::SceneObject::Create("Step - fuzz")->AddComponent<tomo::StepObjectBehavior>();
    step->Behaviours = Read(text, target, other);
    step->Open();
    engine.Frame(1.0f / 60);
    step->Close();
    step->Execute("idle");
    engine.Frame(1.0f / 60);
    return 0;
}
