/*
 * Lets tests build older step objects in code and see which messages their commands send. Cmd
 * fills in one command and Step puts a list of them on a new object; a test then executes the
 * command itself or lets the step or a converter use it. OlderProbe writes what it hears to a
 * static list that Heard hands over and empties. All probes share that list and it outlives a
 * test, so the fixture's constructor clears it.
 */
#pragma once
// Older step objects under test: a fresh engine with the lesson scene, objects made in code and
// commands written as short records.
#include <string>
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "lessons/older/ObjectBehaviourAtribute.h"
#include "lessons/older/StepObjectBehavior.h"
#include "tests/lessons/StepFlowFixture.h"

namespace tomo::test {

// Notes the messages it receives.
class OlderProbe : public eng::Behaviour {
    TOMO_COMPONENT(OlderProbe)
    static inline std::vector<std::string> heard;
    void Ping() { heard.push_back("Ping"); }
    void Say(const std::string& s) { heard.push_back("Say " + s); }
    void Count(int v) { heard.push_back("Count " + std::to_string(v)); }
    void Num(float v) { heard.push_back("Num " + std::to_string(v)); }
    // A null object is noted as "none" rather than dereferenced.
    void Meet(eng::SceneObject* o) { heard.push_back("Meet " + (o ? o->name : std::string("none"))); }
};

class OlderTest : public StepFlowTest {
protected:
    OlderTest() { OlderProbe::heard.clear(); }
    static eng::SceneObject* Make(const std::string& name, eng::SceneObject* parent = nullptr, bool active = true) {
        auto* o = eng::SceneObject::Create(name, parent);
        o->SetActive(active);
        return o;
    }
    using Op = ObjectBehaviourAtribute::Operation;
    static ObjectBehaviourAtribute Cmd(Op op, eng::SceneObject* target, std::string one, std::string two = "",
                                       std::string condition = "Start") {
        ObjectBehaviourAtribute c;
        c.command = op;
        // A null target is allowed here, for commands that aim at nothing.
        c.target = eng::Ref(target);
        c.inputOne = std::move(one);
        c.inputTwo = std::move(two);
        c.condition = std::move(condition);
        return c;
    }
    // A step object "Step - <id>" with the commands.
    static StepObjectBehavior* Step(const std::string& id, std::vector<ObjectBehaviourAtribute> commands,
                                    eng::SceneObject* parent = nullptr) {
        auto* s = Make("Step - " + id, parent)->AddComponent<StepObjectBehavior>();
        s->Behaviours = std::move(commands);
        return s;
    }
    static std::vector<std::string> Heard() {
        // Copied before the clear, so the caller keeps the messages and the next call returns only
        // newer ones.
        auto out = OlderProbe::heard;
        OlderProbe::heard.clear();
        return out;
    }
};

}  // namespace tomo::test
