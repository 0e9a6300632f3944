/*
 * Checks components that change how things look over time: background colour, pulsing alpha and
 * scale, texture offsets, reversed meshes and animation speed or state. Tests prepare a camera,
 * renderer, mesh or animation, add the component, run frames of a chosen length and compare the
 * result with values worked out by hand. Several also keep the shared material or mesh they handed
 * over, to prove that the component changes a copy of its own and leaves other users of the
 * original alone.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/objects/Transform.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/switches/AnimationSpeeds.h"
#include "objects/switches/BGColorManager.h"
#include "objects/switches/MaterialOffset.h"
#include "objects/switches/Pulsate.h"
#include "objects/switches/ReverseNormals.h"
#include "tests/objects/switches/SwitchFixture.h"

namespace tomo::test {
namespace {

class SwitchLooks : public SwitchTest {
protected:
    eng::Camera* MainCamera(eng::Color background) {
        eng::SceneObject* o = Obj("Main Camera");
        // The background component is handed no camera, so it has to find this one by itself.
        o->tag = "MainCamera";
        auto* camera = o->AddComponent<eng::Camera>();
        camera->backgroundColor = background;
        return camera;
    }
    // A renderer with its own material, whose colour is `color`.
    eng::MeshRenderer* Painted(eng::SceneObject* o, eng::Color color) {
        auto* r = o->AddComponent<eng::MeshRenderer>();
        // A material made for this renderer lets a test check later whether the shared one was
        // altered or replaced.
        auto material = std::make_shared<eng::Material>("Standard");
        material->SetColor(color);
        r->SetSharedMaterial(material);
        return r;
    }
};

TEST_F(SwitchLooks, BackgroundMovesTwoPercentPerFrameAndArrives) {
    eng::Camera* camera = MainCamera(eng::Color::black);
    auto* bg = Obj("Background")->AddComponent<BGColorManager>();
    // The first frame finds the camera; a colour asked for before it would be lost, as the next
    // test shows.
    Frames(1);
    EXPECT_EQ(bg->GetCamera(), camera);
    bg->SetNewColor(eng::Color::white);
    Frames(1);
    EXPECT_NEAR(camera->backgroundColor.r, 0.02f, 1e-6f);
    EXPECT_NEAR(camera->backgroundColor.b, 0.02f, 1e-6f);
    int frames = 1;
    // Each frame closes 2% of the gap, leaving 0.98 to the power n. After 400 frames 0.0003 would
    // still be missing, so reaching exactly 1 in time needs the final jump to the goal. The limit
    // of 2000 keeps a failure from looping forever.
    while (camera->backgroundColor.r != 1.0f && frames < 2000) {
        Frames(1);
        ++frames;
    }
    // Half an 8-bit step from the goal is about 310 frames away.
    EXPECT_LT(frames, 400);
    EXPECT_EQ(camera->backgroundColor.r, 1.0f);
    EXPECT_EQ(camera->backgroundColor.g, 1.0f);
    EXPECT_EQ(camera->backgroundColor.b, 1.0f);
}

TEST_F(SwitchLooks, AColourAskedBeforeStartIsReplacedByTheBackground) {
    eng::Camera* camera = MainCamera(eng::Color{0.2f, 0.4f, 0.6f, 1});
    auto* bg = Obj("Background")->AddComponent<BGColorManager>();
    bg->SetNewColor(eng::Color::red);
    // Five frames towards red would have raised r from 0.2 to about 0.28, so an unchanged colour
    // shows that the request was dropped.
    Frames(5);
    EXPECT_EQ(camera->backgroundColor, (eng::Color{0.2f, 0.4f, 0.6f, 1}));
}

// Without a camera, both the colour request and the frames must pass without a crash.
TEST_F(SwitchLooks, BackgroundWithoutACameraDoesNothing) {
    auto* bg = Obj("Background")->AddComponent<BGColorManager>();
    bg->SetNewColor(eng::Color::white);
    Frames(2);
    EXPECT_EQ(bg->GetCamera(), nullptr);
}

TEST_F(SwitchLooks, PulsateAlphaRisesAndFalls) {
    // Alpha moves between 0.5 and 1 at 0.5 per second, so a full cycle takes 2 s. After 0.25 s it
    // is 0.5 + 0.125 = 0.625, or 0.875 when reversed.
    struct Case {
        bool reverse;
        float alphas[5];  // at 0.25, 0.5, 1, 1.5, 2 s
    } cases[] = {
        {false, {0.625f, 0.75f, 1.0f, 0.75f, 0.5f}},
        {true, {0.875f, 0.75f, 0.5f, 0.75f, 1.0f}},
    };
    const int framesAt[] = {1, 2, 4, 6, 8};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reverse);
        NewEngine();
        eng::SceneObject* o = Obj("Glow", false);
        eng::MeshRenderer* r = Painted(o, eng::Color{1, 0.5f, 0, 0.3f});
        auto* p = o->AddComponent<PulsateAlpha>();
        // Replaces the material's alpha of 0.3 as the top of the pulse.
        p->start = 1;
        p->reverse = c.reverse;
        o->SetActive(true);
        int done = 0;
        for (int i = 0; i < 5; ++i) {
            // framesAt counts from the beginning, so just the frames since the last check are run,
            // at a quarter second each.
            Frames(framesAt[i] - done, 0.25f);
            done = framesAt[i];
            EXPECT_NEAR(r->material()->color().a, c.alphas[i], 1e-4f) << "frame " << done;
        }
        EXPECT_EQ(r->material()->color().g, 0.5f);
        EXPECT_EQ(r->sharedMaterials[0], r->material());  // its own copy from the first use
    }
}

TEST_F(SwitchLooks, PulsateAlphaTakesTheMaterialsAlphaAndLeavesWithoutARenderer) {
    eng::SceneObject* o = Obj("Glow", false);
    eng::MeshRenderer* r = Painted(o, eng::Color{1, 1, 1, 0.8f});
    // Kept before the component wakes, to compare with the material in use afterwards.
    auto shared = r->sharedMaterials[0];
    auto* p = o->AddComponent<PulsateAlpha>();
    // With no start value given, the top is the material's 0.8; at percent 1 the bottom is the
    // same, so alpha stays constant.
    p->percent = 1;  // a flat pulse at the full value
    o->SetActive(true);
    Frames(3);
    EXPECT_NEAR(r->material()->color().a, 0.8f, 1e-6f);
    EXPECT_NE(r->material(), shared);

    eng::SceneObject* bare = Obj("Bare");
    bare->AddComponent<PulsateAlpha>();
    Frames(1);
    // With no renderer to work on, the component removes itself within the first frame.
    EXPECT_EQ(bare->GetComponent<PulsateAlpha>(), nullptr);
}

TEST_F(SwitchLooks, PulsateScaleStartsFromTheLocalScale) {
    eng::SceneObject* o = Obj("Beat", false);
    o->transform()->SetLocalScale({2, 2, 4});
    o->AddComponent<PulsateScale>();
    o->SetActive(true);
    Frames(2, 0.25f);
    // After half a second the scale is at 75% of its start on all axes, and after a full second it
    // is back at 100%, the same rise from half as for alpha.
    EXPECT_NEAR((o->transform()->localScale() - eng::Vector3{1.5f, 1.5f, 3}).magnitude(), 0, 1e-4f);
    Frames(2, 0.25f);
    EXPECT_NEAR((o->transform()->localScale() - eng::Vector3{2, 2, 4}).magnitude(), 0, 1e-4f);
}

TEST_F(SwitchLooks, MaterialOffsetsScrollAndHold) {
    eng::SceneObject* o = Obj("Belt");
    eng::MeshRenderer* r = Painted(o, eng::Color::white);
    auto shared = r->sharedMaterials[0];
    auto* a = o->AddComponent<AnimateMaterialOffset>();
    a->setTiling = true;
    a->xTiling = 3;
    // Four quarter seconds make 1 s, so the default speeds move the offset by 2 in x and 1 in y.
    Frames(4, 0.25f);
    EXPECT_NEAR(r->material()->mainTextureOffset().x, 2, 1e-5f);
    EXPECT_NEAR(r->material()->mainTextureOffset().y, 1, 1e-5f);
    EXPECT_EQ(r->material()->mainTextureScale(), (eng::Vector2{3, 1}));
    EXPECT_EQ(shared->mainTextureOffset(), (eng::Vector2{0, 0}));

    eng::SceneObject* held = Obj("Held");
    eng::MeshRenderer* hr = Painted(held, eng::Color::white);
    held->AddComponent<SetMaterialOffsetDinamically>()->offset = {0.25f, 0.5f};
    Frames(1);
    // A held offset is set as given and does not grow with time.
    EXPECT_EQ(hr->material()->mainTextureOffset(), (eng::Vector2{0.25f, 0.5f}));
}

TEST_F(SwitchLooks, ReverseNormalsTurnsItsOwnMeshInsideOut) {
    auto shared = std::make_shared<eng::Mesh>();
    shared->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    // The last two normals point in different directions, so a fixed replacement normal could not
    // pass for a negated one.
    shared->SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}});
    shared->SetSubMeshCount(2);
    shared->SetTriangles({0, 1, 2}, 0);
    shared->SetTriangles({1, 3, 2, 0, 3, 1}, 1);
    eng::SceneObject* o = Obj("Dome");
    auto* filter = o->AddComponent<eng::MeshFilter>();
    filter->sharedMesh = shared;
    o->AddComponent<ReverseNormals>();
    Frames(1);
    const eng::Mesh& mesh = *filter->sharedMesh;
    ASSERT_NE(&mesh, shared.get());
    EXPECT_EQ(mesh.normals()[2], (eng::Vector3{0, -1, 0}));
    EXPECT_EQ(mesh.normals()[3], (eng::Vector3{-1, 0, 0}));
    // Swapping the first two indices of a triangle reverses its winding: 0, 1, 2 becomes 1, 0, 2.
    // The second submesh, with two triangles, shows that the swap is done per triangle and per
    // submesh.
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{3, 1, 2, 3, 0, 1}));
    EXPECT_EQ(shared->GetTriangles(0), (std::vector<int>{0, 1, 2}));

    // An object without a mesh filter must be left alone without a crash.
    Obj("NoMesh")->AddComponent<ReverseNormals>();
    Frames(1);  // nothing to turn
}

TEST_F(SwitchLooks, RandomAnimationSpeedKeepsChangingWithinItsRange) {
    eng::SceneObject* o = Obj("Fan");
    auto* animation = o->AddComponent<eng::Animation>();
    // The clip is built from text, so no asset is needed. The name it is added under has to match
    // animationName below.
    animation->AddClip(eng::AnimationClip::FromText(R"({"curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 1]]}]})",
                                                    "spin.anim.json"),
                       "Spin");
    auto* r = o->AddComponent<RandomAnimationSpeed>();
    r->animationName = "Spin";
    r->minimum = 2;
    r->maximum = 3;
    Frames(1);
    std::vector<float> speeds{animation->GetState("Spin")->speed};
    EXPECT_TRUE(r->IsInvoking("ChangeSpeed"));
    for (int i = 0; i < 120; ++i) {  // 60 s: at least ten more changes
        Frames(1, 0.5f);
        const float s = animation->GetState("Spin")->speed;
        // A speed is noted when it differs from the last one, so the list counts changes: the
        // first value plus at least ten more makes 11.
        if (s != speeds.back()) speeds.push_back(s);
    }
    EXPECT_GE(speeds.size(), 11u);
    for (float s : speeds) {
        EXPECT_GE(s, 2);
        EXPECT_LE(s, 3);
    }
}

TEST_F(SwitchLooks, StartingAnimationPlaysItsState) {
    eng::SceneObject* o = Obj("Door");
    auto* animator = o->AddComponent<eng::Animator>();
    // The default state is Idle, so finding Open after one frame shows that the component started
    // it.
    animator->controller = eng::AnimatorController::FromText(R"({
      "clips": {"Idle": {"length": 2, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [2, 0]]}]},
                "Open": {"length": 2, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [2, 2]]}]}},
      "layers": [{"name": "Base Layer", "default": "Idle",
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Open", "clip": "Open"}]}]})",
                                                             "door.ctrl.json");
    o->AddComponent<SetStartingAnimation>()->myAnimation = "Open";
    Frames(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Open");
    EXPECT_EQ(animator->speed, 1);
}

}  // namespace
}  // namespace tomo::test
