/*
 * Pins when OnLoaded runs: once per component, after its fields and references are set and before
 * its Awake, whether or not the object is active. The probe writes what it can see at that moment
 * to a shared list, and the tests compare that list after loading a scene, instantiating a
 * template, copying an object and adding a component at run time. The fixture clears the list
 * before each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "tests/support/TestSupport.h"

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

// Lives as long as the program, so that probes can write to it without a link to the fixture.
Lines& Calls() {
    static Lines calls;
    return calls;
}

// Notes its load callback with what it could see at that moment.
class LoadProbe : public Behaviour {
    TOMO_COMPONENT(LoadProbe)
    std::string label = "p";
    // Filled from a "ref" path in the JSON. Its name appears in the noted line only if it was
    // resolved before the callback ran.
    Ref<SceneObject> target;
    bool throwOnLoad = false;

protected:
    void OnLoaded() override {
        // Builds a line such as "a.OnLoaded inactive placed target=Deep". It is stored before the
        // throw below, so a failing callback is still seen to have been called.
        std::string seen = label + ".OnLoaded";
        seen += gameObject()->activeInHierarchy() ? " active" : " inactive";
        seen += gameObject()->scene() ? " placed" : " detached";
        if (target) seen += " target=" + target->name;
        Calls().push_back(seen);
        if (throwOnLoad) throw std::runtime_error("broken");
    }
    void Awake() override { Calls().push_back(label + ".Awake"); }
};

TOMO_REGISTER(LoadProbe, Behaviour, fields(label, target, throwOnLoad))

class LoadCallback : public EngineTest {
protected:
    LoadCallback() { Calls().clear(); }
    SceneObject* Build(const char* json) { return Instantiate(Template{"test", Json::parse(json)}); }
};

TEST_F(LoadCallback, SceneFileCallsEveryComponentActiveOrNotBeforeAnyAwake) {
    // "a" refers to "Deep", which comes later in the file, so all objects must exist before
    // references are resolved. "Deep" is disabled and lies under an inactive parent, and is still
    // called.
    Json doc = Json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "LoadProbe", "label": "a", "target": {"ref": "Holder/Deep"}}]},
        {"name": "Holder", "active": false, "components": [{"type": "LoadProbe", "label": "h"}],
         "children": [{"name": "Deep", "components": [{"type": "LoadProbe", "label": "d", "enabled": false}]}]}]})");
    SceneLoader::LoadScene(doc, "scene.json", engine->activeScene());
    // Before activation: references reach objects of a later root, and the inactive holder is
    // called without waking.
    EXPECT_EQ(Calls(), (Lines{"a.OnLoaded inactive placed target=Deep", "h.OnLoaded inactive placed",
                              "d.OnLoaded inactive placed", "a.Awake"}));
}

TEST_F(LoadCallback, TemplateAndCopyCallTheirComponentsOnce) {
    SceneObject* o = Build(R"({"name": "T", "active": false,
        "components": [{"type": "LoadProbe", "label": "t", "target": {"ref": "."}}]})");
    EXPECT_EQ(Calls(), (Lines{"t.OnLoaded inactive placed target=T"}));
    Calls().clear();
    // Copying runs OnLoaded for the copy alone, with its self-reference moved to "T(Clone)". Both
    // stay inactive, so no Awake is noted yet.
    SceneObject* copy = Instantiate(o);
    // The copy's reference points at the copy, and the original is not called again.
    EXPECT_EQ(Calls(), (Lines{"t.OnLoaded inactive placed target=T(Clone)"}));
    Calls().clear();
    copy->SetActive(true);
    o->SetActive(true);
    // Two frames give a late or repeated OnLoaded the chance to show up; only the two Awake lines
    // may be there.
    Frames(2);
    EXPECT_EQ(Calls(), (Lines{"t.Awake", "t.Awake"}));
}

TEST_F(LoadCallback, RunTimeAddComponentCallsAtOnceOnActiveAndInactiveObjects) {
    auto* on = SceneObject::Create("On");
    auto* off = SceneObject::Create("Off");
    off->SetActive(false);
    on->AddComponent<LoadProbe>();
    off->AddComponent<LoadProbe>();
    // On an active object OnLoaded already sees it as active, unlike in a load, and Awake follows
    // within the same AddComponent call. On the inactive one Awake waits.
    EXPECT_EQ(Calls(), (Lines{"p.OnLoaded active placed", "p.Awake", "p.OnLoaded inactive placed"}));
    Calls().clear();
    off->SetActive(true);
    off->SetActive(false);
    off->SetActive(true);
    // Waking later must not repeat OnLoaded, and a second activation must not repeat Awake.
    EXPECT_EQ(Calls(), (Lines{"p.Awake"}));
}

TEST_F(LoadCallback, AThrowingCallbackIsLoggedAndTheLoadGoesOn) {
    // The first probe throws. Its error is logged with class and callback name, the second probe
    // is still called, and both wake, the thrower included.
    Build(R"({"name": "T", "components": [{"type": "LoadProbe", "label": "a", "throwOnLoad": true},
                                          {"type": "LoadProbe", "label": "b"}]})");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadProbe.OnLoaded: broken"));
    EXPECT_EQ(Calls(), (Lines{"a.OnLoaded inactive placed", "b.OnLoaded inactive placed", "a.Awake", "b.Awake"}));
}

}  // namespace
}  // namespace eng::test
