#pragma once
// A live plane mirror for the scene's main camera (the camera of the camera controller): once per
// frame after all updates (a drag step on the mirror is drawn by that same late pass, so nothing
// renders from inside input handling or another render), a hidden reflection camera
// renders the mirrored scene into m_ReflectionTexture, which the mirror's materials get as
// "_ReflectionTex" with the projection "_ProjMatrix" to sample it. While one mirror renders, the
// others (a mirror seen in a mirror) keep their last texture.
#include <map>
#include <memory>
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Texture.h"

namespace tomo {

class MirrorReflection : public eng::Behaviour {
    TOMO_COMPONENT(MirrorReflection)

    bool m_DisablePixelLights = true;
    float m_ClipPlaneOffset = 0.01f;
    int m_ReflectLayers = -1;
    std::shared_ptr<eng::RenderTexture> m_ReflectionTexture;
    // Kept for scene files; not read.
    bool useFishEye = false;
    float fishEyeX = 0.05f;
    float fishEyeY = 0.05f;
    std::string convexShader;

    // A drag step on the mirror: the late pass of this frame shows it (the movement is not needed).
    void WasDragged() { ++dragSteps_; }
    // The reflection pass (the late step runs it).
    void Reflect();
    int dragSteps() const { return dragSteps_; }
    eng::SceneObject* reflectionCameraObject() const;
    const eng::Matrix4x4& GetLastProj() const { return lastProj_; }
    int reflectionCameraCount() const { return static_cast<int>(reflectionCameras_.size()); }
    // True while some mirror renders its reflection (per engine).
    static bool insideRendering();

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::map<eng::Camera*, eng::Ref<eng::Camera>> reflectionCameras_;
    eng::Ref<eng::Camera> reflectionCamera_;
    eng::Matrix4x4 lastProj_ = eng::Matrix4x4::identity;
    int dragSteps_ = 0;
};

}  // namespace tomo
