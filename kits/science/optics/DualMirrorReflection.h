#pragma once
// A live plane mirror for a chosen viewing camera (by default the camera controller's): the same
// reflection pass as MirrorReflection after every frame's updates, into refTexture. Its
// reflection cameras stay until the scene ends. Used with a DualMirrorCameraAdapter to show, in a
// second mirror, what the first one reflects.
#include <map>
#include <memory>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Texture.h"

namespace tomo {

class DualMirrorReflection : public eng::Behaviour {
    TOMO_COMPONENT(DualMirrorReflection)

    bool m_DisablePixelLights = true;
    float m_ClipPlaneOffset = 0.01f;
    int m_ReflectLayers = -1;
    eng::Ref<eng::Camera> seeingCamera;  // empty: the camera controller's camera, on first use
    std::shared_ptr<eng::RenderTexture> refTexture;

    void Reflect();
    int reflectionCameraCount() const { return static_cast<int>(reflectionCameras_.size()); }
    eng::Camera* reflectionCamera() const;

protected:
    void LateUpdate() override { Reflect(); }

private:
    std::map<eng::Camera*, eng::Ref<eng::Camera>> reflectionCameras_;
};

}  // namespace tomo
