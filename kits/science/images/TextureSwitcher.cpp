/*
 * Turns a time into an image index and puts that image on the renderer's material. Update calls
 * the virtual Step() while playing is set; the base passes the game time and TextureAnimator the
 * timeline time counted from its start. Both end in Step(float), where FrameAt picks the index and
 * the texture is set.
 */
#include "kits/science/images/TextureSwitcher.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/animation/AnimatorControl.h"

namespace tomo {

TOMO_REGISTER(TextureSwitcher, eng::Behaviour,
              fields(textures, framesPerSecond, bumpMap, pingPong, repeat, sortAutomatically, playing))
TOMO_REGISTER(TextureAnimator, TextureSwitcher, fields(animatorControl, startTime, endTime))

void TextureSwitcher::Start() {
    if (!sortAutomatically) return;
    // Empty entries compare as an empty name and so move to the front; images of equal name keep
    // their listed order.
    std::stable_sort(textures.begin(), textures.end(), [](const auto& a, const auto& b) {
        return (a ? a->name : std::string()) < (b ? b->name : std::string());
    });
}

void TextureSwitcher::Update() {
    if (playing) Step();
}

void TextureSwitcher::Step() { Step(eng::Time::time()); }

int TextureSwitcher::FrameAt(float time) const {
    const int n = static_cast<int>(textures.size());
    if (n == 0) return -1;
    // The cast drops the fraction: 12 frames per second at 0.3 s is 3.6, so image 3. It truncates
    // toward zero, so a time less than one frame below 0 still gives image 0.
    int a = static_cast<int>(static_cast<float>(framesPerSecond) * time);
    if (a < 0) return -1;
    if (pingPong) {
        if (a >= 2 * n && !repeat) return -1;
        // One cycle is 2n steps. With 4 images the indices run 0 1 2 3 3 2 1 0, so both end images
        // last two steps.
        a %= 2 * n;
        return a >= n ? 2 * n - 1 - a : a;
    }
    if (a >= n && !repeat) return -1;
    return a % n;
}

void TextureSwitcher::Step(float time) {
    const int a = FrameAt(time);
    // On -1 the material is left alone, so the last image stays visible and shown_ keeps its
    // index.
    if (a < 0) return;
    auto* renderer = GetComponent<eng::Renderer>();
    if (!renderer) return;
    renderer->material()->SetTexture(bumpMap ? "_BumpMap" : "_MainTex", textures[a]);
    shown_ = a;
}

void TextureAnimator::Start() {
    TextureSwitcher::Start();
    if (!animatorControl) animatorControl = AnimatorControl::FindControler(transform());
    if (!animatorControl) return;
    const float frames = static_cast<float>(animatorControl->GetTotalAnimationFrames());
    const float total = animatorControl->GetTotalAnimationTime();
    // Turns a frame number into seconds: frame 60 of 300 on a 10 s timeline gives 2 s.
    sTime_ = total * static_cast<float>(startTime) / frames;
    eTime_ = total * static_cast<float>(endTime) / frames;
}

void TextureAnimator::Step() {
    if (!animatorControl) return;
    const float t = animatorControl->GetCurrentAnimationTime() - sTime_;
    if (t < 0 || t > eTime_) return;
    TextureSwitcher::Step(t);
}

}  // namespace tomo
