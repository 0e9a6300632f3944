/*
 * Sets up the models and timelines that the track tests run on and logs what a probe track is
 * asked to do. Timeline returns an active model with one clip per part, and the seek helpers then
 * put it at a position. They set the velocity to zero last, so later steps leave the time there.
 */
#include "tests/objects/tracks/TrackFixture.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo::test {

TOMO_REGISTER(ProbeTrack, Tween, fields(marks))

void ProbeTrack::Record(const char* what) {
    const TweenMark* m = currentMark();
    // The index is the mark's offset inside marks, so currentMark has to point into that vector;
    // -1 stands for no mark.
    calls.push_back({what, m ? static_cast<int>(m - marks.data()) : -1, GetDeviation()});
}

std::vector<std::string> ProbeTrack::Whats() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.what);
    return out;
}

AnimatorControl* TrackTest::Timeline(const Parts& parts, const std::string& name) {
    eng::SceneObject* model = eng::SceneObject::Create(name);
    model->SetActive(false);
    model->AddComponent<eng::MeshFilter>()->sharedMesh = eng::Mesh::Primitive(eng::PrimitiveType::Cube);
    model->AddComponent<eng::MeshRenderer>();
    auto* animation = model->AddComponent<eng::Animation>();
    for (const auto& [part, seconds] : parts) {
        auto clip = std::make_shared<eng::AnimationClip>();
        clip->name = part;
        clip->frameRate = 10;
        clip->SetLength(seconds);
        animation->clips.push_back(clip);
    }
    auto* control = model->AddComponent<AnimatorControl>();
    model->SetActive(true);
    // Only the first model made becomes the fixture's own timeline.
    if (!timeline) timeline = control;
    return control;
}

void TrackTest::Seek(AnimatorControl* t, float frame) {
    // Frame 20 of 100 becomes 0.2.
    t->PlayAnimationAtNormalizedTime(frame / static_cast<float>(t->GetTotalAnimationFrames()));
    t->SetAnimationVelocity(0);
}

void TrackTest::SeekPart(AnimatorControl* t, const std::string& part, float seconds) {
    t->PlayAnimationPart(part);
    t->currentAnimation()->time = seconds;
    t->SetAnimationVelocity(0);
}

eng::Color TrackTest::MainColor(AnimatorControl* t) {
    return t->GetComponent<eng::Renderer>()->material()->color();
}

}  // namespace tomo::test
