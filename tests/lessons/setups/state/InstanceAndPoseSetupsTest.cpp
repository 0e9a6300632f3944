/*
 * Checks the setup that makes an instance of a template for a step and the one that writes a
 * target's pose. The instance tests count live objects named "Probe" after running phases, and
 * compare the pose under a moved parent with that at the root. The pose tests use a raised parent
 * so that local and world values differ, and small simulated frames to see whether a fixated
 * target is written again. Both cover repeated phases and a problem reported once.
 */
#include <gtest/gtest.h>

#include "engine/core/objects/Transform.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "lessons/setups/state/actions/SSSetTransformPosition.h"
#include "lessons/setups/state/activation/SSInstantiate.h"
#include "tests/lessons/setups/state/StateSetupFixture.h"

namespace tomo::test {
namespace {

class InstantiateSetup : public StateSetupTest {
protected:
    InstantiateSetup() {
        Resource("Scene/Probe.tpl.json", R"({"name": "Probe", "transform": {"localPosition": [1, 2, 3]},
            "children": [{"name": "Body", "active": false, "components": [{"type": "MeshRenderer"}]}]})");
        parent = Make("parent");
        // The parent is moved so that local and world positions differ: the template's (1, 2, 3)
        // becomes (11, 2, 3) in the world.
        parent->transform()->SetPosition({10, 0, 0});
        setup = Setup<SSInstantiate>();
        setup->TemplateToInstantiate = "Scene/Probe";
        setup->targetParent = eng::Ref(parent->transform());
    }
    // Live probes after the frame's deferred destruction.
    int Probes() {
        Frames(1);
        int n = 0;
        // The search goes through the whole scene and not just the setup's own instance, so a
        // forgotten earlier instance would be counted too.
        for (eng::SceneObject* root : eng::SceneManager::GetActiveScene().GetRootObjects())
            root->Walk([&n](eng::SceneObject* o) {
                n += o->name == "Probe";
                return true;
            });
        return n;
    }
    eng::SceneObject* parent;
    SSInstantiate* setup;
};

TEST_F(InstantiateSetup, Table) {
    struct Case {
        const char* phases;
        int alive;
    };
    // At most one instance lives at a time: a second entry or a refresh still leaves one, and an
    // exit after two refreshes leaves none.
    const Case cases[] = {
        {"enter", 1},         {"enter exit", 0},       {"enter refresh", 1}, {"enter interrupt", 1},
        {"enter exit exit", 0}, {"enter enter", 1},    {"exit", 0},          {"refresh refresh exit", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phases);
        Run(*setup, c.phases);
        EXPECT_EQ(Probes(), c.alive);
        // The setup is shared by the rows, so each row ends without an instance before the next
        // one starts.
        Run(*setup, "exit");
        EXPECT_EQ(Probes(), 0);
    }
}

TEST_F(InstantiateSetup, TheInstanceKeepsItsLocalPoseUnderTheParentOrStaysAtTheRoot) {
    setup->EnterStep();
    eng::SceneObject* made = setup->instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    EXPECT_EQ(made->transform()->position(), eng::Vector3(11, 2, 3));
    setup->targetParent = {};
    // The parent is read when the instance is made, so clearing it takes effect with the new
    // instance that refresh creates.
    setup->RefreshStep();
    EXPECT_EQ(setup->instance()->transform()->parent(), nullptr);
    EXPECT_EQ(setup->instance()->transform()->position(), eng::Vector3(1, 2, 3));
}

TEST_F(InstantiateSetup, RefreshMakesANewInstanceAndAnInstanceDestroyedElsewhereIsJustGone) {
    setup->EnterStep();
    // The reference turns false once its object is destroyed, which a plain pointer could not
    // show. The frame after the refresh lets the deferred destruction happen.
    eng::Ref<eng::SceneObject> first(setup->instance());
    setup->RefreshStep();
    Frames(1);
    EXPECT_FALSE(first);
    ASSERT_NE(setup->instance(), nullptr);
    // The instance goes without the setup being told, and both exits below have to cope with that
    // without an error.
    eng::DestroyImmediate(setup->instance());
    setup->ExitStep();
    setup->ExitStep();
    EXPECT_EQ(setup->instance(), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(InstantiateSetup, AMissingTemplateIsReportedOnce) {
    setup->TemplateToInstantiate = "Scene/Nope";
    // Three of the four phases try to make an instance, and the missing template is warned of
    // once.
    Run(*setup, "enter exit enter refresh");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no template \"Scene/Nope\""));
}

TEST_F(InstantiateSetup, ShadersAreReboundByNameAndAnUnknownOneIsSkippedWithAWarning) {
    auto* o = Make("Model");
    // The part is inactive, so the warning that names it shows that the shader pass reaches
    // inactive children.
    auto* child = Make("Part", false);
    child->transform()->SetParent(o->transform());
    auto* r = child->AddComponent<eng::MeshRenderer>();
    auto known = std::make_shared<eng::Material>("Standard");
    auto unknown = std::make_shared<eng::Material>("Custom/Gone");
    r->sharedMaterials = {unknown, known};
    // The log is emptied so that the count below covers the shader pass alone.
    log.Clear();
    SSInstantiate::ResetShaders(o);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Shader \"Custom/Gone\" not found on Part"));
    EXPECT_EQ(known->shaderName(), "Standard");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

class PoseSetup : public StateSetupTest {
protected:
    PoseSetup() {
        auto* parent = Make("parent");
        parent->transform()->SetPosition({0, 10, 0});
        target = Make("target");
        // Without keeping the world pose, the target stays at local zero, 10 above the world
        // origin.
        target->transform()->SetParent(parent->transform(), false);
        setup = Setup<SSSetTransformPosition>();
        setup->target = eng::Ref(target->transform());
        setup->position = {1, 0, 0};
        setup->rotation = eng::Quaternion::Euler({0, 90, 0});
    }
    eng::Vector3 Local() const { return target->transform()->localPosition(); }
    eng::SceneObject* target;
    SSSetTransformPosition* setup;
};

TEST_F(PoseSetup, WritesTheLocalOrTheWorldPose) {
    setup->EnterStep();
    EXPECT_EQ(Local(), eng::Vector3(1, 0, 0));
    EXPECT_LT(eng::Quaternion::Angle(target->transform()->localRotation(), setup->rotation), 0.01f);
    setup->local = false;
    setup->RefreshStep();
    EXPECT_EQ(target->transform()->position(), eng::Vector3(1, 0, 0));
    // World (1, 0, 0) under a parent at (0, 10, 0) is local (1, -10, 0).
    EXPECT_EQ(Local(), eng::Vector3(1, -10, 0));
}

TEST_F(PoseSetup, FixatePinsTheTargetUntilLeavingOnASimulatedClock) {
    struct Case {
        const char* phases;
        bool holderActive;
        bool pinned;
    };
    // One exit releases the target even after two entries, and a second exit does no harm. Refresh
    // and interrupt keep it pinned.
    const Case cases[] = {
        {"enter", true, true},        {"enter", false, true},  // timed calls run on inactive holders
        {"enter exit", true, false},  {"enter refresh", true, true},
        {"enter interrupt", true, true}, {"enter enter exit", true, false}, {"enter exit exit", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phases);
        auto* s = Setup<SSSetTransformPosition>(c.holderActive);
        s->target = eng::Ref(target->transform());
        s->position = {2, 0, 0};
        s->fixate = true;
        Run(*s, c.phases);
        // The target is moved away by hand so that a later write can be seen. After 0.02 s it is
        // still there; at 0.04 s the repeated write is due and a pinned target is back at (2, 0,
        // 0), while a released one stays at (5, 5, 5).
        target->transform()->SetLocalPosition({5, 5, 5});
        Frames(1, 0.02f);
        EXPECT_EQ(Local(), eng::Vector3(5, 5, 5));  // the next write is 0.03 s after entry
        Frames(1, 0.02f);
        EXPECT_EQ(Local() == eng::Vector3(2, 0, 0), c.pinned);
        // The rows share the target, so a pin left running would move it during the next row.
        s->ExitStep();
    }
}

TEST_F(PoseSetup, NoTargetIsReportedOnce) {
    setup->target = {};
    // Entry, refresh and the second entry all lack a target, yet one warning is expected.
    Run(*setup, "enter refresh exit enter");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace tomo::test
