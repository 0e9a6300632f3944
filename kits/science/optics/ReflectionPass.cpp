/*
 * Renders the scene as seen in a plane mirror, using a hidden camera that the mirror components
 * create once per viewer and pass in again. RenderReflection copies the viewer's lens, builds the
 * mirrored view and a near plane lying on the mirror, renders into the target, and gives the
 * mirror's materials the matrix for sampling it. The pixel light count and the culling mode are
 * global, so the pass saves them first and puts them back afterwards.
 */
#include "kits/science/optics/ReflectionPass.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/PlaneProjection.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/RenderState.h"
#include "engine/scene3d/looks/Skybox.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

using eng::Matrix4x4;
using eng::Vector3;
using eng::Vector4;

eng::Camera* CreateReflectionCamera(eng::Transform& mirror, const eng::Camera& viewer) {
    eng::SceneObject* o = eng::SceneObject::Create(mirror.gameObject()->name + " for " + viewer.gameObject()->name);
    if (!o) return nullptr;
    auto* camera = o->AddComponent<eng::Camera>();
    camera->SetEnabled(false);  // drawn only by the mirror, never by the frame
    o->AddComponent<eng::Skybox>();
    o->transform()->SetPositionAndRotation(mirror.position(), mirror.rotation());
    return camera;
}

eng::Renderer* MirrorRenderer(eng::SceneObject& mirror) {
    auto* renderer = mirror.GetComponent<eng::Renderer>();
    if (!renderer || !renderer->enabled() || !renderer->sharedMaterial()) return nullptr;
    return renderer;
}

namespace {

// Repeated on each pass, so the hidden camera follows later changes of the viewer's lens. The
// projection matrix is set separately by RenderReflection, after this.
void CopyLens(const eng::Camera& from, eng::Camera& to) {
    to.clearFlags = from.clearFlags;
    to.backgroundColor = from.backgroundColor;
    if (auto* sky = to.GetComponent<eng::Skybox>()) {
        const auto* viewerSky = from.GetComponent<eng::Skybox>();
        // The sky is drawn only if the viewer clears with a skybox and has a material for it;
        // otherwise the copy is disabled and its old material dropped.
        const bool has = from.clearFlags == eng::CameraClearFlags::Skybox && viewerSky && viewerSky->material;
        sky->SetEnabled(has);
        sky->material = has ? viewerSky->material : nullptr;
    }
    to.farClipPlane = from.farClipPlane;
    to.nearClipPlane = from.nearClipPlane;
    to.orthographic = from.orthographic;
    to.fieldOfView = from.fieldOfView;
    to.SetAspect(from.aspect());
    to.orthographicSize = from.orthographicSize;
}

// A plane through `point` with `normal`, in the space of `worldToCamera`.
Vector4 CameraSpacePlane(const Matrix4x4& worldToCamera, Vector3 point, Vector3 normal) {
    const Vector3 p = worldToCamera.MultiplyPoint3x4(point);
    const Vector3 n = worldToCamera.MultiplyVector(normal).normalized();
    // The fourth component makes the plane equation zero at the point: point (0, 0, -2) with
    // normal (0, 0, 1) gives (0, 0, 1, 2).
    return {n.x, n.y, n.z, -Vector3::Dot(p, n)};
}

}  // namespace

Matrix4x4 MirrorProjection(const eng::Camera& viewer, const eng::Transform& mirror) {
    // Maps clip coordinates from -1..1 to texture coordinates 0..1: -1 * 0.5 + 0.5 = 0 and 1 * 0.5
    // + 0.5 = 1. The product below applies from right to left: mirror space, world, viewer, clip,
    // texture.
    const Matrix4x4 toTexture = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    return toTexture * viewer.projectionMatrix() * viewer.worldToCameraMatrix() * mirror.localToWorldMatrix();
}

Matrix4x4 RenderReflection(eng::Transform& mirror, eng::Renderer& renderer, eng::Camera& viewer,
                           eng::Camera& reflection, const ReflectionSettings& settings) {
    const Vector3 p = mirror.position(), n = mirror.forward();
    const int savedLights = eng::QualitySettings::pixelLightCount();
    if (settings.disablePixelLights) eng::QualitySettings::SetPixelLightCount(0);

    CopyLens(viewer, reflection);
    // The offset shifts the plane along the normal: a mirror at z = 2 facing +z with offset 0.01
    // gives d = -2.01, the plane z = 2.01.
    const float d = -Vector3::Dot(n, p) - settings.clipPlaneOffset;
    const Matrix4x4 r = eng::PlaneReflection({n.x, n.y, n.z, d});
    // World points are mirrored first and then seen through the viewer's own view. This must come
    // before the clip plane, which is expressed in the resulting camera space.
    reflection.SetWorldToCameraMatrix(viewer.worldToCameraMatrix() * r);
    const Vector4 clip = CameraSpacePlane(reflection.worldToCameraMatrix(), p + n * settings.clipPlaneOffset, n);
    // With the near plane on the mirror, objects behind the mirror do not get into the reflection.
    reflection.SetProjectionMatrix(eng::ObliqueNearPlane(viewer.projectionMatrix(), clip));
    // With reflectLayers = -1, which has every bit set, this leaves all layers except layer 4.
    reflection.cullingMask = settings.reflectLayers & ~(1 << kReflectionHiddenLayer);
    reflection.targetTexture = settings.target;

    if (settings.target) {
        const bool culling = eng::GL::invertCulling();
        // Mirroring reverses the winding of triangles, so without this the render would cull front
        // faces and show back faces.
        eng::GL::SetInvertCulling(true);
        eng::Transform* t = reflection.transform();
        const eng::Transform* v = viewer.transform();
        t->SetPosition(r.MultiplyPoint3x4(v->position()));
        const Vector3 e = v->eulerAngles();
        t->SetEulerAngles({0, e.y, e.z});
        reflection.Render();
        t->SetPosition(v->position());
        eng::GL::SetInvertCulling(culling);
    }

    // The viewer's own matrices serve here because a point on the mirror's plane is its own mirror
    // image, apart from the small offset, and so lands at the same place in both views.
    const Matrix4x4 proj = MirrorProjection(viewer, mirror);
    for (const auto& m : renderer.sharedMaterials)
        if (m) m->SetMatrix("_ProjMatrix", proj);
    eng::QualitySettings::SetPixelLightCount(savedLights);
    return proj;
}

}  // namespace tomo
