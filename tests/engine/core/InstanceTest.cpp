// Manager instances reached by object name: found, created, remembered per engine, forgotten when gone.
#include <gtest/gtest.h>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/types/Type.h"
#include "engine/core/types/TypeBuilder.h"

namespace eng {
namespace {

class InstanceProbe : public Behaviour {
    TOMO_COMPONENT(InstanceProbe)
};
TOMO_REGISTER(InstanceProbe, Behaviour)

TEST(Instance, FindsCreatesAndRemembers) {
    Engine engine;
    // Without `create` a failed search adds nothing and reports Missing, so the call below starts
    // from an empty scene.
    EXPECT_EQ(FindOrCreateInstance<InstanceProbe>({"Managers"}).origin, InstanceOrigin::Missing);

    auto made = FindOrCreateInstance<InstanceProbe>({.objectName = "Managers", .create = true});
    ASSERT_NE(made.instance, nullptr);
    EXPECT_EQ(made.origin, InstanceOrigin::CreatedObject);
    EXPECT_EQ(made.instance->gameObject()->name, "Managers");

    // The same request now gives the same instance with the origin Remembered: the call that
    // created it also stored it.
    auto again = FindOrCreateInstance<InstanceProbe>({"Managers"});
    EXPECT_EQ(again.instance, made.instance);
    EXPECT_EQ(again.origin, InstanceOrigin::Remembered);
}

// Covers the two origins between Missing and Remembered: an object of that name lacking the
// component gets one added, and a request without a name accepts the component on an object of any
// name.
TEST(Instance, AddsTheComponentToAnExistingObjectAndFindsUnnamedOnes) {
    Engine engine;
    SceneObject* o = SceneObject::Create("Managers");
    auto added = FindOrCreateInstance<InstanceProbe>({.objectName = "Managers", .create = true});
    EXPECT_EQ(added.origin, InstanceOrigin::AddedComponent);
    EXPECT_EQ(added.instance->gameObject(), o);

    // The remembered instance dies with its object and must then read as null, which forces the
    // next request to search again.
    DestroyImmediate(o);
    EXPECT_EQ(RememberedInstanceOf<InstanceProbe>(), nullptr);
    SceneObject* other = SceneObject::Create("Elsewhere");
    auto* probe = other->AddComponent<InstanceProbe>();
    auto found = FindOrCreateInstance<InstanceProbe>({});
    EXPECT_EQ(found.instance, probe);
    EXPECT_EQ(found.origin, InstanceOrigin::Found);
}

TEST(Instance, ASecondEngineForgetsTheFirstOnesInstance) {
    {
        Engine first;
        // Stored by hand, without a lookup, so that only the remembering is tested.
        RememberInstance(SceneObject::Create("Managers")->AddComponent<InstanceProbe>());
        ASSERT_NE(RememberedInstanceOf<InstanceProbe>(), nullptr);
    }
    Engine second;
    EXPECT_EQ(RememberedInstanceOf<InstanceProbe>(), nullptr);
    // Neither the remembered instance nor the first engine's "Managers" object may be found from
    // here, and no new one is made without `create`.
    EXPECT_EQ(FindOrCreateInstance<InstanceProbe>({"Managers"}).instance, nullptr);
}

}  // namespace
}  // namespace eng
