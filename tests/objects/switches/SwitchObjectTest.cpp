#include <gtest/gtest.h>

#include "engine/core/types/TypeBuilder.h"
#include "objects/switches/ObjectSwitch.h"
#include "tests/objects/switches/SwitchFixture.h"

namespace tomo::test {

// A derived switch as the drag-driven one works: it forces a state through activateA and wasA
// and counts the calls of its own Switch.
class SwitchTestForcedSwitch : public ObjectSwitch {
    TOMO_COMPONENT(SwitchTestForcedSwitch)

    int switches = 0;
    void Force(bool a) {
        activateA = a;
        wasA = !a;
    }
    void Switch() override {
        ++switches;
        ObjectSwitch::Switch();
    }
    bool applied() const { return wasA; }
};

TOMO_REGISTER(SwitchTestForcedSwitch, ObjectSwitch)

namespace {

class ObjectSwitchTest : public SwitchTest {
protected:
    // Groups A (a1, a2) and B (b1), all active; x stands in both groups and starts inactive.
    template <class T = ObjectSwitch> T* Make() {
        a1 = Obj("a1");
        a2 = Obj("a2");
        b1 = Obj("b1");
        x = Obj("x", false);
        auto* s = Dormant<T>("Switch");
        s->listA = {a1, x, a2};
        s->listB = {x, b1};
        return s;
    }
    std::string State() const { return Activity({a1, a2, b1, x}); }

    eng::SceneObject *a1 = nullptr, *a2 = nullptr, *b1 = nullptr, *x = nullptr;
};

TEST_F(ObjectSwitchTest, AppliesTheWantedStateOnTheNextFrame) {
    ObjectSwitch* s = Make();
    s->gameObject()->SetActive(true);
    EXPECT_EQ(State(), "1110");
    Frames(1);
    EXPECT_EQ(State(), "1100");
    s->Switch();
    EXPECT_EQ(State(), "1100");
    Frames(1);
    EXPECT_EQ(State(), "0010");
    s->gameObject()->SendMessage("Switch");
    Frames(1);
    EXPECT_EQ(State(), "1100");
}

TEST_F(ObjectSwitchTest, AnObjectInBothListsKeepsItsActivityUntilEverythingIsSet) {
    ObjectSwitch* s = Make();
    s->gameObject()->SetActive(true);
    for (bool a : {true, false, true}) {
        s->SetA(a);
        Frames(1);
        EXPECT_FALSE(x->activeSelf());
    }
    EXPECT_EQ(s->listA.size(), 2u);
    EXPECT_EQ(s->listB.size(), 1u);
    s->SetAllActive();
    EXPECT_EQ(State(), "1111");
    EXPECT_TRUE(s->activateA);
    s->SetAllDeactive();
    EXPECT_EQ(State(), "0000");
    Frames(1);  // the wanted state was applied already and is not touched
    EXPECT_EQ(State(), "0000");
}

TEST_F(ObjectSwitchTest, SetAppliesAgainWhenTheStateIsAlreadyApplied) {
    ObjectSwitch* s = Make();
    s->gameObject()->SetActive(true);
    Frames(1);
    a1->SetActive(false);
    b1->SetActive(true);
    Frames(1);
    EXPECT_EQ(State(), "0110");  // nothing changed in the wanted state
    s->SetA();
    Frames(1);
    EXPECT_EQ(State(), "1100");
    b1->SetActive(true);
    s->SetB();
    s->SetB();
    Frames(1);
    EXPECT_EQ(State(), "0010");
}

TEST_F(ObjectSwitchTest, MissingObjectsAreSkipped) {
    ObjectSwitch* s = Make();
    s->listA.emplace_back();  // never set
    eng::DestroyImmediate(a2);
    s->gameObject()->SetActive(true);
    Frames(1);
    s->Switch();
    Frames(1);
    EXPECT_FALSE(a1->activeSelf());
    EXPECT_TRUE(b1->activeSelf());
}

// Starting with A applied: disable, ask for B while disabled, enable, run a frame.
TEST_F(ObjectSwitchTest, ResetFlagsDecideWhatDisablingAndEnablingApply) {
    struct Case {
        bool resetOnEnable, unsetOnDisable;
        const char *afterDisable, *afterEnable, *afterFrame;  // a1 a2 b1 x
    } cases[] = {
        {false, false, "1100", "1100", "0010"},  // the request waits for the next frame
        {true, false, "1100", "1100", "1100"},   // enabling returns to the start state at once
        {false, true, "0010", "0010", "0010"},   // disabling applies the opposite of the start
        {true, true, "0010", "1100", "1100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reset " << c.resetOnEnable << " unset " << c.unsetOnDisable);
        NewEngine();
        ObjectSwitch* s = Make();
        s->resetOnEnable = c.resetOnEnable;
        s->unsetOnDisable = c.unsetOnDisable;
        s->gameObject()->SetActive(true);
        Frames(1);
        ASSERT_EQ(State(), "1100");
        s->SetEnabled(false);
        EXPECT_EQ(State(), c.afterDisable);
        s->SetB();
        Frames(1);
        EXPECT_EQ(State(), c.afterDisable);
        s->SetEnabled(true);
        EXPECT_EQ(State(), c.afterEnable);
        Frames(1);
        EXPECT_EQ(State(), c.afterFrame);
    }
}

TEST_F(ObjectSwitchTest, TheStartStateIsTheFirstEnablingsWish) {
    ObjectSwitch* s = Make();
    s->activateA = false;
    s->resetOnEnable = true;
    s->gameObject()->SetActive(true);  // applied at once
    EXPECT_EQ(State(), "0010");
    s->SetA(true);
    Frames(1);
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    EXPECT_EQ(State(), "0010");
    EXPECT_FALSE(s->activateA);
}

TEST_F(ObjectSwitchTest, ADerivedSwitchForcesAChangeAndReplacesSwitch) {
    auto* s = Make<SwitchTestForcedSwitch>();
    s->gameObject()->SetActive(true);
    Frames(1);
    a1->SetActive(false);
    s->Force(true);  // the state already wanted and applied
    Frames(1);
    EXPECT_EQ(State(), "1100");
    EXPECT_TRUE(s->applied());
    s->gameObject()->SendMessage("Switch");
    ObjectSwitch* base = s;
    base->Switch();
    EXPECT_EQ(s->switches, 2);
    Frames(1);
    EXPECT_EQ(State(), "1100");  // turned over twice
    s->Force(false);
    Frames(1);
    EXPECT_EQ(State(), "0010");
}

}  // namespace
}  // namespace tomo::test
