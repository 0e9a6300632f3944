/*
 * Rests the mouse on the screen centre above two cubes and checks which components hear
 * OnCursorOver, in what order and with what argument. The receivers append to one list in the
 * fixture, so the order between objects can be compared directly. Messages come from managers that
 * run with the frames, so a test must create its manager before it runs the frame it checks. The
 * collider tests need no frames and call ColliderAux directly on a cube.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "camera/input/ColliderAux.h"
#include "camera/input/OnCursorOverManager.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/cameras/Screen.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

// Records the hover messages it receives with their argument.
class HoverLog : public eng::Behaviour {
    TOMO_COMPONENT(HoverLog)
    std::vector<std::string>* out = nullptr;
    void OnCursorOver(eng::Value id) {
        // A none value is written as "-", so that an argument carrying no id still leaves a
        // readable entry in the list.
        if (out) out->push_back(name() + ":" + (id.isNone() ? std::string("-") : id.ToString()));
    }
};

TOMO_REGISTER(HoverLog, eng::Behaviour, methods(OnCursorOver))

// The same without a parameter, for managers that send none.
class HoverPing : public eng::Behaviour {
    TOMO_COMPONENT(HoverPing)
    std::vector<std::string>* out = nullptr;
    void OnCursorOver() {
        if (out) out->push_back(name() + ":-");
    }
};

TOMO_REGISTER(HoverPing, eng::Behaviour, methods(OnCursorOver))

namespace {

class Hover : public eng::test::EngineTest {
protected:
    Hover() {
        eng::Screen::Reset();
        eng::SceneObject* camGo = eng::SceneObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        camGo->AddComponent<eng::Camera>();
        // The position is fed before any frame runs, so the first frame of a test already finds
        // the mouse over the cubes.
        eng::Input::Feed().PointerMove({640, 360});
    }
    template <class Receiver>
    void Cubes() {
        // The far cube is created first on purpose: a delivery in creation order would give Far
        // before Near and fail the expected lists.
        for (auto [name, z] : {std::pair{"Far", 6.0f}, std::pair{"Near", 4.0f}}) {
            eng::SceneObject* o = eng::CreatePrimitive(eng::PrimitiveType::Cube);
            o->name = name;
            o->transform()->SetPosition({0, 0, z});
            o->AddComponent<Receiver>()->out = &heard;
        }
    }
    std::vector<std::string> heard;
};

TEST_F(Hover, ManagerSendsItsIdToEveryObjectUnderTheMouseNearestFirst) {
    Cubes<HoverLog>();
    OnCursorOverManager& m = OnCursorOverManager::GetInstance("pen");
    EXPECT_EQ(m.gameObject()->name, "OnMouseOverManager_pen");
    EXPECT_EQ(&OnCursorOverManager::GetInstance("pen"), &m);
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Near:pen", "Far:pen"}));
}

TEST_F(Hover, AnEmptyIdSendsNoArgument) {
    Cubes<HoverPing>();
    OnCursorOverManager::GetInstance();
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Near:-", "Far:-"}));
}

TEST_F(Hover, ASecondManagerForAServedIdDestroysItself) {
    Cubes<HoverLog>();
    OnCursorOverManager& first = OnCursorOverManager::GetInstance("a");
    auto* second = eng::SceneObject::Create("Second")->AddComponent<OnCursorOverManager>();
    // The raw pointer dangles once the component is destroyed, so the later check goes through a
    // Ref, which then tests false.
    eng::Ref<OnCursorOverManager> ref(second);
    second->Initialize("a");
    EXPECT_FALSE(second->initialized);
    Frames(1);
    EXPECT_FALSE(ref);
    // One manager and two cubes make two entries; a second sender for the same id would make four.
    EXPECT_EQ(heard.size(), 2u);  // only the first one sent
    eng::Destroy(first.gameObject());
    // Destroy takes effect at the end of the frame, so a frame has to pass before the id is asked
    // for again and a new manager can serve it.
    Frames(1);
    heard.clear();
    OnCursorOverManager& third = OnCursorOverManager::GetInstance("a");
    EXPECT_TRUE(third.initialized);
}

struct InsideCase {
    eng::Vector3 point;
    bool inside;
};

class Inside : public eng::test::EngineTest, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(Inside, APointIsInsideWhenOnlyOneRayHits) {
    eng::SceneObject* box = eng::CreatePrimitive(eng::PrimitiveType::Cube);
    box->transform()->SetPosition({1, 0, 0});
    // Scaled by 2 and centred on x = 1, the box spans 0 to 2 in x and -1 to 1 in y and z. The
    // point (1.5, 0.5, -0.5) therefore lies inside, while (3, 0, 0) is one unit past the right
    // face.
    box->transform()->SetLocalScale({2, 2, 2});
    EXPECT_EQ(ColliderAux::IsInside(*box->GetComponent<eng::Collider>(), GetParam().point), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Points, Inside,
                         ::testing::Values(InsideCase{{1, 0, 0}, true}, InsideCase{{1.5f, 0.5f, -0.5f}, true},
                                           InsideCase{{3, 0, 0}, false}, InsideCase{{-5, 0, 0}, false}));

TEST_F(Hover, ColisionPointsFindBothCrossingsOfASegment) {
    eng::SceneObject* box = eng::CreatePrimitive(eng::PrimitiveType::Cube);
    auto c = ColliderAux::ColisionPoints(*box->GetComponent<eng::Collider>(), eng::Vector3(-3, 0, 0),
                                         eng::Vector3(3, 0, 0));
    EXPECT_FALSE(c.inside());
    EXPECT_EQ(c.firstHit(), eng::Vector3(-0.5f, 0, 0));
    EXPECT_EQ(c.secondHit(), eng::Vector3(0.5f, 0, 0));
    // A segment that starts inside crosses the surface once, and both hits then report that exit
    // point at x = 0.5.
    auto half = ColliderAux::ColisionPoints(*box->GetComponent<eng::Collider>(), eng::Vector3(0, 0, 0),
                                            eng::Vector3(3, 0, 0));
    EXPECT_TRUE(half.inside());
    EXPECT_EQ(half.firstHit(), eng::Vector3(0.5f, 0, 0));
    EXPECT_EQ(half.secondHit(), eng::Vector3(0.5f, 0, 0));
    // At y = 2 the segment passes above the top face at 0.5, and a miss leaves the second hit at
    // zero.
    auto miss = ColliderAux::ColisionPoints(*box->GetComponent<eng::Collider>(), eng::Vector3(-3, 2, 0),
                                            eng::Vector3(3, 2, 0));
    EXPECT_EQ(miss.secondHit(), eng::Vector3::zero);
}

}  // namespace
}  // namespace tomo::test
