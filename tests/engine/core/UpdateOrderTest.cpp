// The order of the update passes while behaviours are disabled, enabled, deactivated, destroyed
// and added, before a frame and from inside another behaviour's update.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/types/TypeBuilder.h"
#include "tests/support/TestSupport.h"

namespace eng::test {
namespace {

std::vector<std::string>& Passes() {
    static std::vector<std::string> passes;
    return passes;
}

// Notes each update and late update; runs what the test gave it for its next update.
class Stepper : public Behaviour {
    TOMO_COMPONENT(Stepper)
    std::string label;
    std::function<void()> onUpdate;

protected:
    void Update() override {
        Passes().push_back(label);
        if (auto action = std::exchange(onUpdate, nullptr)) action();
    }
    void LateUpdate() override { Passes().push_back(label + "'"); }
};

// Updates without a late update: it leaves the late list after its first frame.
class EarlyOnly : public Behaviour {
    TOMO_COMPONENT(EarlyOnly)

protected:
    void Update() override { Passes().push_back("e"); }
};

}  // namespace

TOMO_REGISTER(Stepper, Behaviour)
TOMO_REGISTER(EarlyOnly, Behaviour)

namespace {

using Lines = std::vector<std::string>;

class UpdateOrder : public EngineTest {
public:  // the cases' actions reach the fixture through a reference
    UpdateOrder() {
        Passes().clear();
        for (const char* label : {"a", "b", "c", "d"}) {
            auto* s = SceneObject::Create(label)->AddComponent<Stepper>();
            s->label = label;
            steppers[label] = s;
        }
        Frame();  // starts them
    }
    Lines Frame() {
        Passes().clear();
        Frames(1);
        return Passes();
    }
    Stepper* at(const char* label) { return steppers.at(label); }
    std::map<std::string, Stepper*> steppers;
};

TEST_F(UpdateOrder, ADisabledBehaviourKeepsItsPlaceWhenEnabledAgain) {
    struct Case {
        const char* what;
        std::function<void(UpdateOrder&)> before;
        Lines frame;
        Lines next;  // the frame after, once everything is on again
    };
    const Case cases[] = {
        {"disabled", [](UpdateOrder& t) { t.at("b")->SetEnabled(false); },
         {"a", "c", "d", "a'", "c'", "d'"}, {"a", "b", "c", "d", "a'", "b'", "c'", "d'"}},
        {"object deactivated", [](UpdateOrder& t) { t.at("a")->gameObject()->SetActive(false); },
         {"b", "c", "d", "b'", "c'", "d'"}, {"a", "b", "c", "d", "a'", "b'", "c'", "d'"}},
        {"two off", [](UpdateOrder& t) {
             t.at("c")->SetEnabled(false);
             t.at("b")->gameObject()->SetActive(false);
         },
         {"a", "d", "a'", "d'"}, {"a", "b", "c", "d", "a'", "b'", "c'", "d'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before(*this);
        EXPECT_EQ(Frame(), c.frame);
        for (auto& [label, s] : steppers) {
            s->gameObject()->SetActive(true);
            s->SetEnabled(true);
        }
        EXPECT_EQ(Frame(), c.next);
    }
}

TEST_F(UpdateOrder, ChangesMadeDuringAnUpdateReachTheRestOfThatPass) {
    struct Case {
        const char* what;
        const char* actor;
        std::function<void(UpdateOrder&)> action;
        Lines frame;
        Lines next;
    };
    const Case cases[] = {
        // A later behaviour turned off is skipped at once, in both passes.
        {"later disabled", "a", [](UpdateOrder& t) { t.at("c")->SetEnabled(false); },
         {"a", "b", "d", "a'", "b'", "d'"}, {"a", "b", "d", "a'", "b'", "d'"}},
        {"later deactivated", "b", [](UpdateOrder& t) { t.at("d")->gameObject()->SetActive(false); },
         {"a", "b", "c", "a'", "b'", "c'"}, {"a", "b", "c", "a'", "b'", "c'"}},
        // An earlier one turned off still ran this update, and misses the late update.
        {"earlier disabled", "c", [](UpdateOrder& t) { t.at("a")->SetEnabled(false); },
         {"a", "b", "c", "d", "b'", "c'", "d'"}, {"b", "c", "d", "b'", "c'", "d'"}},
        {"itself disabled", "b", [](UpdateOrder& t) { t.at("b")->SetEnabled(false); },
         {"a", "b", "c", "d", "a'", "c'", "d'"}, {"a", "c", "d", "a'", "c'", "d'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at(c.actor)->onUpdate = [this, &c] { c.action(*this); };
        EXPECT_EQ(Frame(), c.frame);
        EXPECT_EQ(Frame(), c.next);
        for (auto& [label, s] : steppers) {
            s->gameObject()->SetActive(true);
            s->SetEnabled(true);
        }
        EXPECT_EQ(Frame(), (Lines{"a", "b", "c", "d", "a'", "b'", "c'", "d'"}));
    }
}

TEST_F(UpdateOrder, ABehaviourTurnedOnDuringAnUpdateRunsInPlace) {
    at("a")->SetEnabled(false);
    at("d")->gameObject()->SetActive(false);
    Frame();
    // b turns on a (before it: from the next frame) and d (after it: in this pass already).
    at("b")->onUpdate = [this] {
        at("a")->SetEnabled(true);
        at("d")->gameObject()->SetActive(true);
    };
    EXPECT_EQ(Frame(), (Lines{"b", "c", "d", "a'", "b'", "c'", "d'"}));
    EXPECT_EQ(Frame(), (Lines{"a", "b", "c", "d", "a'", "b'", "c'", "d'"}));
}

TEST_F(UpdateOrder, DestroyedAndAddedBehavioursDuringAnUpdate) {
    // b destroys c at once, adds a new one and disables d; the new one starts the next frame,
    // after the others, and a disabled d keeps its place before it.
    at("b")->onUpdate = [this] {
        DestroyImmediate(at("c")->gameObject());
        auto* added = SceneObject::Create("n")->AddComponent<Stepper>();
        added->label = "n";
        at("d")->SetEnabled(false);
    };
    EXPECT_EQ(Frame(), (Lines{"a", "b", "a'", "b'"}));
    EXPECT_EQ(Frame(), (Lines{"a", "b", "n", "a'", "b'", "n'"}));
    at("d")->SetEnabled(true);
    EXPECT_EQ(Frame(), (Lines{"a", "b", "d", "n", "a'", "b'", "d'", "n'"}));
}

TEST_F(UpdateOrder, ABehaviourWithoutALateUpdateLeavesOnlyThatList) {
    auto* early = SceneObject::Create("e")->AddComponent<EarlyOnly>();
    Frame();
    early->SetEnabled(false);
    EXPECT_EQ(Frame(), (Lines{"a", "b", "c", "d", "a'", "b'", "c'", "d'"}));
    early->SetEnabled(true);
    at("a")->SetEnabled(false);
    EXPECT_EQ(Frame(), (Lines{"b", "c", "d", "e", "b'", "c'", "d'"}));
}

}  // namespace
}  // namespace eng::test
