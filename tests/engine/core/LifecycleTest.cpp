#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Transform.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<std::string> g_calls;

class Recorder : public eng::Behaviour {
    TOMO_COMPONENT(Recorder)
    std::string label = "r";
    int updates = 0;
    eng::Ref<Recorder> other;

    void Ping() { g_calls.push_back(label + ".Ping"); }
    void Take(int v) { g_calls.push_back(label + ".Take " + std::to_string(v)); }
    eng::Routine Count() {
        g_calls.push_back(label + ".Count 0");
        co_await eng::NextFrame();
        g_calls.push_back(label + ".Count 1");
    }

protected:
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

}  // namespace

TOMO_REGISTER(Recorder, eng::Behaviour, fields(label, other), methods(Ping, Take, Count))

namespace eng {
namespace {

class Lifecycle : public test::EngineTest {
protected:
    Lifecycle() { g_calls.clear(); }
};

TEST_F(Lifecycle, CallbackOrderForRuntimeComponent) {
    auto* o = SceneObject::Create("A");
    auto* r = o->AddComponent<Recorder>();
    r->label = "a";  // configured before Start runs
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "a.Start"}));
    EXPECT_EQ(r->updates, 2);
    Destroy(o);
    EXPECT_TRUE(Ref<SceneObject>(o));
    Frames(1);
    EXPECT_FALSE(Ref<SceneObject>(o));
    EXPECT_EQ(g_calls.back(), "a.OnDestroy");
}

TEST_F(Lifecycle, MessagesAndRoutines) {
    auto* o = SceneObject::Create("A");
    auto* r = o->AddComponent<Recorder>();
    o->SendMessage("Ping");
    o->SendMessage("Take", 3);
    o->SendMessage("Missing", {}, false);
    EXPECT_FALSE(log.Contains("Missing"));
    o->SendMessage("Missing");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage Missing has no receiver!"));
    r->StartRoutine(r->Count());
    EXPECT_EQ(g_calls.back(), "r.Count 0");
    Frames(1);
    EXPECT_EQ(g_calls.back(), "r.Count 1");
}

TEST_F(Lifecycle, TemplateWithReferences) {
    Template t{"test", Json::parse(R"({"name": "Root", "components": [{"type": "Recorder", "label": "root",
        "other": {"ref": "Child"}}], "children": [{"name": "Child", "components": [{"type": "Recorder", "label": "child"}]}]})")};
    SceneObject* o = Instantiate(t);
    ASSERT_NE(o, nullptr);
    auto* r = o->GetComponent<Recorder>();
    ASSERT_TRUE(r->other);
    EXPECT_EQ(r->other->label, "child");
    SceneObject* copy = Instantiate(o);
    auto* rc = copy->GetComponent<Recorder>();
    EXPECT_EQ(rc->other->gameObject()->parent(), copy);
}

}  // namespace
}  // namespace eng
