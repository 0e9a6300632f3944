#pragma once
// Timelines on objects with a legacy animation whose clips are made in code, and a spy that
// counts the end-of-part calls an object receives.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/objects/SceneObject.h"
#include "objects/animation/AnimatorControl.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

// Counts the "DoneAnimatingPart" messages its object receives.
class TimelineEndSpy : public eng::Behaviour {
    TOMO_COMPONENT(TimelineEndSpy)
    int calls = 0;
    void DoneAnimatingPart() { ++calls; }
};

struct ClipDesc {
    std::string name;
    float length = 1;
    float frameRate = 60;
    eng::WrapMode wrap = eng::WrapMode::Default;
};

class TimelineTest : public eng::test::EngineTest {
protected:
    // A clip of `length` seconds moving the object along x.
    static std::shared_ptr<eng::AnimationClip> Clip(const ClipDesc& desc) {
        auto clip = std::make_shared<eng::AnimationClip>();
        clip->name = desc.name;
        clip->frameRate = desc.frameRate;
        clip->wrapMode = desc.wrap;
        clip->SetLength(desc.length);
        if (desc.length > 0)
            clip->SetCurve("", "Transform", "localPosition.x", eng::AnimationCurve::Linear(0, 0, desc.length, 1));
        return clip;
    }

    // An object with an animation holding the clips in order, then its timeline.
    AnimatorControl* Timeline(const std::string& name, const std::vector<ClipDesc>& descs) {
        std::vector<std::shared_ptr<eng::AnimationClip>> clips;
        for (const auto& s : descs) clips.push_back(Clip(s));
        return Timeline(name, clips);
    }
    AnimatorControl* Timeline(const std::string& name, const std::vector<std::shared_ptr<eng::AnimationClip>>& clips) {
        auto* object = eng::SceneObject::Create(name);
        auto* animation = object->AddComponent<eng::Animation>();
        for (const auto& c : clips) animation->AddClip(c, c->name);
        object->AddComponent<TimelineEndSpy>();
        return object->AddComponent<AnimatorControl>();
    }

    static eng::Animation* Anim(AnimatorControl* t) { return t->GetComponent<eng::Animation>(); }
    static eng::AnimationState* State(AnimatorControl* t, const std::string& name) { return Anim(t)->GetState(name); }
    static int EndCalls(AnimatorControl* t) { return t->GetComponent<TimelineEndSpy>()->calls; }
    // Names of the states that are playing, in order.
    static std::string Playing(AnimatorControl* t) {
        std::string out;
        for (int i = 0; i < Anim(t)->GetClipCount(); ++i)
            if (auto* s = Anim(t)->GetStateAt(i); s->enabled) out += (out.empty() ? "" : ",") + s->name;
        return out;
    }
};

}  // namespace tomo::test
