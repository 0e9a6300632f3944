/*
 * Checks the mirror components against geometry worked out by hand: where a reflection camera
 * looks from, what its projection clips, which matrix the materials receive and where mirrored
 * objects are placed. The shared fixture builds one viewer camera and one mirror, and the tests
 * add the component under test and set its fields. The reflection tests then run frames, since
 * reflection cameras and material properties appear only as frames go by. The placement tests
 * mostly call the placing method directly, so settings must be in place before that call or frame.
 */
#include <memory>

#include <gtest/gtest.h>

#include "camera/core/MCam.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/PlaneProjection.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/RenderState.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/science/optics/DualMirrorCameraAdapter.h"
#include "kits/science/optics/DualMirrorReflection.h"
#include "kits/science/optics/MirrorReflection.h"
#include "kits/science/optics/MirroringBehaviour.h"
#include "kits/science/optics/ReflectionPass.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

using eng::Matrix4x4;
using eng::Vector3;

// Compares component by component with an absolute tolerance. The checks don't stop the test, and
// a failure is reported at these lines, so the caller has to be found from the test name and the
// values.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class Mirrors : public eng::test::EngineTest {
protected:
    Mirrors() {
        auto* o = eng::SceneObject::Create("Main Camera");
        viewer = o->AddComponent<eng::Camera>();
        o->tag = "MainCamera";
        // Off the mirror's axis in x and y, so that a wrong sign or a swapped axis in the
        // reflection changes the result instead of cancelling out.
        o->transform()->SetPosition({1, 2, -6});
        auto* cam = o->AddComponent<MCam>();
        cam->delayRestore = false;
        mirrorObject = eng::SceneObject::Create("Mirror");
        mirrorObject->transform()->SetPosition({0, 1, 0});
        mirrorObject->transform()->SetRotation(eng::Quaternion::LookRotation({0, 0, -1}));  // faces the viewer
        renderer = mirrorObject->AddComponent<eng::MeshRenderer>();
        material = std::make_shared<eng::Material>("Unlit/Texture");
        renderer->SetSharedMaterial(material);
    }
    // Adds the component only when a test asks for it, because other tests put a different
    // component on the same object. Call it before the first frame; the texture is kept in a
    // public field so that tests can compare it with the camera's target and the material's
    // texture.
    MirrorReflection* Mirror() {
        auto* m = mirrorObject->AddComponent<MirrorReflection>();
        m->m_ReflectionTexture = std::make_shared<eng::RenderTexture>(64, 64);
        return m;
    }

    eng::Camera* viewer = nullptr;
    eng::SceneObject* mirrorObject = nullptr;
    eng::MeshRenderer* renderer = nullptr;
    std::shared_ptr<eng::Material> material;
};

TEST_F(Mirrors, ReflectionCameraSeesThePointsMirroredInThePlane) {
    MirrorReflection* m = Mirror();
    Frames(1);
    eng::SceneObject* o = m->reflectionCameraObject();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name, "Mirror for Main Camera");
    auto* reflection = o->GetComponent<eng::Camera>();
    EXPECT_FALSE(reflection->enabled());
    EXPECT_EQ(reflection->targetTexture, m->m_ReflectionTexture);
    // Every layer except number 4 is drawn into the reflection.
    EXPECT_EQ(reflection->cullingMask, ~(1 << 4));
    // A point in front of the mirror seen by the reflection camera is where the viewer sees its
    // image behind the mirror (the plane z = -0.01 with the clip offset).
    const Vector3 p{0.5f, 1.5f, -2}, image{0.5f, 1.5f, 1.98f};
    // The image's depth is twice the plane's z minus the point's z: 2 * -0.01 + 2 = 1.98, while x
    // and y stay. Comparing in camera space covers position and orientation together.
    ExpectNear(reflection->worldToCameraMatrix().MultiplyPoint3x4(p), viewer->worldToCameraMatrix().MultiplyPoint3x4(image));
    // The reflection camera went back to the viewer's position after rendering.
    ExpectNear(o->transform()->position(), viewer->transform()->position());
    EXPECT_EQ(m->reflectionCameraCount(), 1);
    // These three are global settings, so they must be back to normal once the frame is over. A
    // mirrored view flips the winding of triangles, and culling left inverted would make later
    // cameras draw back faces.
    EXPECT_FALSE(MirrorReflection::insideRendering());
    EXPECT_FALSE(eng::GL::invertCulling());
    EXPECT_EQ(eng::QualitySettings::pixelLightCount(), 4);
}

// Multiplies projection by view and looks at the depth after the divide by w, where -1 is the near
// plane. Three points that don't lie on one line are enough to pin the whole plane down.
TEST_F(Mirrors, ObliqueProjectionPutsTheMirrorOnTheNearPlane) {
    MirrorReflection* m = Mirror();
    Frames(1);
    auto* reflection = m->reflectionCameraObject()->GetComponent<eng::Camera>();
    const Matrix4x4 vp = reflection->projectionMatrix() * reflection->worldToCameraMatrix();
    for (Vector3 onMirror : {Vector3{0, 1, -0.01f}, Vector3{0.3f, 1.2f, -0.01f}, Vector3{-0.2f, 0.8f, -0.01f}}) {
        const eng::Vector4 clip = vp * eng::Vector4{onMirror.x, onMirror.y, onMirror.z, 1};
        EXPECT_NEAR(clip.z / clip.w, -1, 1e-3f);
    }
}

TEST_F(Mirrors, MaterialsGetTheTextureSpaceProjectionOfTheViewer) {
    auto shaderless = std::make_shared<eng::Material>("Standard");
    renderer->sharedMaterials.push_back(shaderless);
    // Setting even a null texture creates the property, and only materials that already have it
    // receive the reflection texture. The second material still gets the matrix.
    material->SetTexture("_ReflectionTex", nullptr);  // the property exists on the first only
    MirrorReflection* m = Mirror();
    Frames(1);
    // Read from right to left: mirror space to world, to the viewer's camera, to clip space, then
    // half scale and half offset. That last pair maps -1..1 to the texture's 0..1, so -1 gives 0
    // and 1 gives 1.
    const Matrix4x4 expected = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f}) *
                               viewer->projectionMatrix() * viewer->worldToCameraMatrix() *
                               mirrorObject->transform()->localToWorldMatrix();
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(m->GetLastProj()[i], expected[i], 1e-5f);
        EXPECT_NEAR(material->GetMatrix("_ProjMatrix")[i], expected[i], 1e-5f);
        EXPECT_NEAR(shaderless->GetMatrix("_ProjMatrix")[i], expected[i], 1e-5f);
    }
    EXPECT_EQ(material->GetTexture("_ReflectionTex"), m->m_ReflectionTexture);
    EXPECT_FALSE(shaderless->HasProperty("_ReflectionTex"));
    // The mirror's centre lands in the middle of the texture where the viewer sees it.
    const Vector3 centre = expected.MultiplyPoint({0, 0, 0});
    const Vector3 viewport = viewer->WorldToViewportPoint(mirrorObject->transform()->position());
    EXPECT_NEAR(centre.x, viewport.x, 1e-4f);
    EXPECT_NEAR(centre.y, viewport.y, 1e-4f);
}

// Covers the two early exits in turn: no material to draw with, then a material on a disabled
// renderer. In both cases no camera is made, the stored matrix stays the identity and the material
// is left untouched.
TEST_F(Mirrors, WithoutRendererOrMaterialNothingRenders) {
    renderer->sharedMaterials.clear();
    MirrorReflection* m = Mirror();
    Frames(2);
    EXPECT_EQ(m->reflectionCameraObject(), nullptr);
    renderer->SetSharedMaterial(material);
    // Disabled before the next frame runs, so there is no frame in which the mirror could render
    // with the restored material.
    renderer->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(m->reflectionCameraObject(), nullptr);
    EXPECT_TRUE(m->GetLastProj().isIdentity());
    EXPECT_FALSE(material->HasProperty("_ProjMatrix"));
}

TEST_F(Mirrors, DisablingDestroysTheReflectionCamerasAndEnablingMakesNewOnes) {
    MirrorReflection* m = Mirror();
    Frames(1);
    // A Ref tests false once its object is destroyed, where a raw pointer would dangle and could
    // not be checked.
    eng::Ref<eng::SceneObject> first = m->reflectionCameraObject();
    m->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(m->reflectionCameraCount(), 0);
    m->SetEnabled(true);
    Frames(1);
    ASSERT_NE(m->reflectionCameraObject(), nullptr);
    EXPECT_EQ(m->reflectionCameraCount(), 1);
}

TEST_F(Mirrors, DualMirrorKeepsOneReflectionCameraPerViewer) {
    auto* dual = mirrorObject->AddComponent<DualMirrorReflection>();
    dual->refTexture = std::make_shared<eng::RenderTexture>(32, 32);
    // Three frames still give one camera, so it is reused rather than made again. The viewer was
    // found without being assigned.
    Frames(3);
    EXPECT_EQ(dual->seeingCamera.get(), viewer);
    EXPECT_EQ(dual->reflectionCameraCount(), 1);
    auto* other = eng::SceneObject::Create("Side Camera")->AddComponent<eng::Camera>();
    // Changing the viewer adds a second reflection camera and keeps the first, so the count grows
    // with the viewers seen.
    dual->seeingCamera = other;
    Frames(1);
    EXPECT_EQ(dual->reflectionCameraCount(), 2);
    EXPECT_EQ(dual->reflectionCamera()->gameObject()->name, "Mirror for Side Camera");
}

TEST_F(Mirrors, AdapterStandsBehindTheMirrorAtTheViewersDistance) {
    auto* o = eng::SceneObject::Create("Behind", mirrorObject);
    auto* adapter = o->AddComponent<DualMirrorCameraAdapter>();
    adapter->myCam = viewer;
    // On the mirror's axis (the mirror at (0, 1, 0) faces -z).
    viewer->transform()->SetPosition({0, 1, -4});
    adapter->Place();
    ExpectNear(o->transform()->position(), {0, 1, 4});
    ExpectNear(o->transform()->forward(), {0, 0, -1});  // towards the viewer's side
    // Off the axis: the viewer turned half a turn about the axis, then the camera backs off.
    viewer->transform()->SetPosition({3, 1, -4});
    adapter->Place();
    // The half turn takes the viewer from (3, 1, -4) to (-3, 1, -4), giving the direction (-0.6,
    // 0, -0.8). Its distance from the mirror is 5, so backing off by that much ends at (3, 1, 4).
    const Vector3 dir = (Vector3{-3, 1, -4} - Vector3{0, 1, 0}).normalized();
    ExpectNear(o->transform()->forward(), dir);
    ExpectNear(o->transform()->position(), Vector3{0, 1, 0} - dir * 5);
}

TEST_F(Mirrors, MirroringBehaviourPlacesTheImageAcrossXZero) {
    auto* candle = eng::SceneObject::Create("Candle");
    auto* image = eng::SceneObject::Create("Image");
    auto* b = candle->AddComponent<MirroringBehaviour>();
    b->toMirror = image;
    candle->transform()->SetLocalPosition({2, 1, -3});
    image->transform()->SetLocalPosition({0, 5, 0});
    Frames(1);
    ExpectNear(image->transform()->localPosition(), {-2, 1, -3});
    // With the height kept, only x and z are taken from the candle and the image stays at y = 5.
    b->keepHeight = true;
    image->transform()->SetLocalPosition({0, 5, 0});
    b->WasDragged();
    ExpectNear(image->transform()->localPosition(), {-2, 5, -3});
    b->isLocal = false;
    auto* parent = eng::SceneObject::Create("Bench");
    parent->transform()->SetPosition({10, 0, 0});
    // Passing false keeps the local position, so the candle moves to world x = 10 + 2 = 12 and its
    // image goes to -12. The height follows the candle again here, although keepHeight is still
    // on.
    candle->transform()->SetParent(parent->transform(), false);
    b->UpdateMirror();
    ExpectNear(image->transform()->position(), {-12, 1, -3});
}

// The hint starts inactive and is checked after UpdateMirror following both Select and Desselect.
// No image is assigned, so the indicators must work without one.
TEST_F(Mirrors, IndicatorsFollowTheSelection) {
    auto* hint = eng::SceneObject::Create("Hint");
    hint->SetActive(false);
    auto* b = eng::SceneObject::Create("Candle")->AddComponent<MirroringBehaviour>();
    b->particleIndicators = {hint};
    b->showIndicators = true;
    b->Select();
    b->UpdateMirror();
    EXPECT_TRUE(hint->activeSelf());
    b->Desselect();
    b->UpdateMirror();
    EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
}  // namespace tomo::test
