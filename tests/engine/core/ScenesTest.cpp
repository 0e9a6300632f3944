/*
 * Follows scenes from JSON to live objects: when a requested load takes effect, what survives it,
 * and how faulty entries are reported while the rest is built. The first group goes through
 * SceneManager with a build list served from memory, and the second calls the loader or
 * Instantiate directly, finding errors in a ReadContext or in the log. Cases that set a template
 * source remove it at their end, because its callback refers to their local templates.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestSupport.h"

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

class Scenes : public EngineTest {
protected:
    Scenes() {
        Journal().clear();
        files["One"] = R"({"objects": [{"name": "First", "components": [{"type": "Probe", "label": "one"}]}]})";
        // The target is listed after the object that refers to it, so the reference can be
        // resolved only once the later entries exist.
        files["Two"] = R"({"objects": [{"name": "Second", "components": [{"type": "Probe", "label": "two",
                          "target": {"ref": "Other/Child"}}]}, {"name": "Other", "children": [{"name": "Child"}]}]})";
        // Build indices follow this list, so One is 0 and Two is 1. The callback returns false for
        // a name it doesn't have, and otherwise fills in both the document and the file name used
        // in messages.
        SceneManager::SetBuildList({"One", "Two"}, [this](const std::string& name, Json& doc, std::string& file) {
            auto it = files.find(name);
            if (it == files.end()) return false;
            file = name + ".json";
            doc = Json::parse(it->second);
            return true;
        });
    }
    std::map<std::string, std::string> files;
};

TEST_F(Scenes, ASynchronousLoadTakesEffectAfterTheCurrentFrame) {
    SceneManager::LoadScene("One");
    // The call only requests the load: the old scene stays active until a frame has run.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "One");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    ASSERT_NE(SceneObject::Find("First"), nullptr);
}

TEST_F(Scenes, LoadReplacesTheSceneButKeepsKeptObjects) {
    SceneManager::LoadScene(0);
    Frames(1);
    auto* keeper = SceneObject::Create("Keeper");
    keeper->AddComponent<Probe>()->label = "keeper";
    DontDestroyOnLoad(keeper);
    // Drops the lines from setting up scene One, so the list checked below begins with the frame
    // in which it is replaced.
    Journal().clear();
    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_EQ(SceneObject::Find("First"), nullptr);
    EXPECT_NE(SceneObject::Find("Keeper"), nullptr);
    EXPECT_TRUE(keeper->kept());
    auto* second = SceneObject::Find("Second")->GetComponent<Probe>();
    ASSERT_TRUE(second->target);
    EXPECT_EQ(second->target->Path(), "Other/Child");
    // The old scene still gets one full frame, its first, before it is torn down. That is why
    // Start and both updates come ahead of OnDisable and OnDestroy.
    EXPECT_EQ(JournalOf("one."), (Lines{"one.Start", "one.Update", "one.LateUpdate", "one.OnDisable", "one.OnDestroy"}));
    EXPECT_TRUE(JournalOf("keeper.OnDestroy").empty());
}

TEST_F(Scenes, AsynchronousLoadReportsProgressThenCompletes) {
    std::vector<std::string> loaded;
    int id = SceneManager::AddSceneLoaded([&](const Scene& s) { loaded.push_back(s.name()); });
    AsyncOperation op = SceneManager::LoadSceneAsync("Two");
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(op.progress(), 0.0f);
    Frames(1);
    // After one frame the load is waiting at 0.9 with the old scene still active, and the second
    // frame finishes it. It therefore takes a frame longer than LoadScene.
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    Frames(1);
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
    EXPECT_EQ(loaded, (Lines{"Two"}));
    // The callback writes to a local vector, so it must not stay registered beyond this test.
    SceneManager::RemoveSceneLoaded(id);
}

TEST_F(Scenes, UnknownScenesAreErrorsAndChangeNothing) {
    SceneManager::LoadScene("Nowhere");
    SceneManager::LoadScene(7);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded because it is not in the build list"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "build index 7"));
}

class Loader : public EngineTest {};

TEST_F(Loader, ReportsEachBadPartWithFileAndPathAndKeepsTheRest) {
    Json doc = Json::parse(R"({"objects": [
        {"name": "Good", "components": [{"type": "Probe", "label": "ok", "speed": 2}]},
        {"name": "Bad", "layer": 40, "colour": 1, "components": [
            {"type": "NoSuchType"},
            {"type": "Probe", "speed": "fast", "unknownField": 1, "peer": {"ref": "Missing"}},
            {"label": "no type"}],
         "children": [7, {"name": "Kid"}]},
        "not an object"]})");
    Scene scene("Test", 0);
    SceneLoader::LoadScene(doc, "scenes/Test.json", scene);
    // The order counts as well. The unresolved reference comes last, although its component stands
    // before other faulty entries, because references are looked up after all objects are built.
    const Lines expected = {
        "scenes/Test.json: /objects/1/colour: unknown key \"colour\"",
        "scenes/Test.json: /objects/1/layer: expected a layer from 0 to 31",
        "scenes/Test.json: /objects/1/components/0: unknown component type \"NoSuchType\"",
        "scenes/Test.json: /objects/1/components/1/speed: expected a number",
        "scenes/Test.json: /objects/1/components/1/unknownField: unknown field \"unknownField\" of Probe",
        "scenes/Test.json: /objects/1/components/2: a component needs a \"type\" (or \"component\")",
        "scenes/Test.json: /objects/1/children/0: expected an object entry",
        "scenes/Test.json: /objects/2: expected an object entry",
        "scenes/Test.json: /objects/1/components/1/peer: reference {\"ref\":\"Missing\"} names nothing",
    };
    Lines errors;
    for (auto& e : log.entries())
        if (e.level == LogLevel::Error) errors.push_back(e.text);
    EXPECT_EQ(errors, expected);
    auto roots = scene.GetRootObjects();
    // The entry that is no object gives no root. The bad one still does, and keeps its valid child
    // and the Probe whose other fields were refused.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_FLOAT_EQ(roots[0]->GetComponent<Probe>()->speed, 2);
    EXPECT_NE(roots[1]->FindChild("Kid"), nullptr);
    EXPECT_NE(roots[1]->GetComponent<Probe>(), nullptr);
}

TEST_F(Loader, FieldShapesReadFromArraysObjectsAndHexColours) {
    Json entry = Json::parse(R"({"name": "T", "transform": {"localPosition": {"x": 1, "z": 3},
        "localRotation": [0, 90, 0], "localScale": [2, 2, 2]}})");
    ReadContext ctx("t");
    auto o = SceneLoader::Build(entry, ctx);
    EXPECT_TRUE(ctx.errors().empty());
    // The transform leaves out y, which stays 0. The 90 degree turn about the y axis below carries
    // forward onto right.
    EXPECT_EQ(o->transform()->localPosition(), (Vector3{1, 0, 3}));
    EXPECT_EQ(o->transform()->localRotation() * Vector3::forward, Vector3::right);
    Color c;
    ReadContext cctx;
    EXPECT_TRUE(FieldTraits<Color>::Read(c, "#FF000080", cctx));
    // The last two hex digits are alpha: 80 is 128, so the result is 128 / 255, about 0.502.
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6);
    EXPECT_FALSE(FieldTraits<Color>::Read(c, "#GG0000", cctx));
    int whole = 0;
    // A fraction is refused for an int field and not cut down to 1.
    EXPECT_FALSE(FieldTraits<int>::Read(whole, 1.5, cctx));
}

TEST_F(Loader, InstantiateRemapsReferencesInsideTheCopyOnly) {
    SceneObject* outside = SceneObject::Create("Outside");
    // The "." refers to the object that holds the component, and "Kid" to its child, so both
    // references stay inside the tree that is copied later.
    SceneObject* original = Instantiate(Template{"t", Json::parse(R"({"name": "Orig",
        "components": [{"type": "Probe", "peer": {"ref": "Kid"}, "marks": [{"ref": "."}, {"ref": "Kid"}]}],
        "children": [{"name": "Kid", "components": [{"type": "Probe", "label": "kid"}]}]})")});
    auto* p = original->GetComponent<Probe>();
    // Set after building, since these two aren't in the template: the copy has to take the live
    // values of the original and not the JSON it came from.
    p->target = outside;
    p->speed = 4;
    SceneObject* copy = Instantiate(original);
    auto* c = copy->GetComponent<Probe>();
    EXPECT_EQ(copy->name, "Orig(Clone)");
    // A reference to something inside the original now points at its counterpart in the copy,
    // while the target outside the tree is left as it was.
    EXPECT_EQ(c->peer->gameObject(), copy->FindChild("Kid"));
    EXPECT_EQ(c->target.get(), outside);
    ASSERT_EQ(c->marks.size(), 2u);
    EXPECT_EQ(c->marks[0]->gameObject(), copy);
    EXPECT_EQ(c->marks[1]->gameObject(), copy->FindChild("Kid"));
    EXPECT_FLOAT_EQ(c->speed, 4);
}

TEST_F(Loader, TemplatesNestAndUnknownTemplatesAreReported) {
    std::map<std::string, Template> templates;
    templates["Style/Button"] = {"Style/Button.tpl.json", Json::parse(R"({"name": "Button", "children": [{"name": "Label"}]})")};
    SceneLoader::SetTemplateSource([&](std::string_view path) -> const Template* {
        auto it = templates.find(std::string(path));
        return it == templates.end() ? nullptr : &it->second;
    });
    SceneObject* o = Instantiate(Template{"panel", Json::parse(R"({"name": "Panel", "children": [
        {"template": "Style/Button", "name": "Ok"}, {"template": "Style/Nope"}]})")});
    // The entry's own name replaces "Button", and the template's child is still built beneath it.
    // The missing second template costs only that one child.
    EXPECT_NE(o->FindChild("Ok/Label"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "panel: /children/1/template: template \"Style/Nope\" not found"));
    SceneLoader::SetTemplateSource(nullptr);
}

TEST_F(Loader, SurvivesHostileShapes) {
    // Deep nesting and self-inclusion end with errors, not a crash.
    std::string deep = R"({"name": "x"})";
    // Wraps the entry 100 times, which makes 101 objects nested in each other.
    for (int i = 0; i < 100; ++i) deep = R"({"name": "x", "children": [)" + deep + "]}";
    ReadContext ctx("deep");
    auto o = SceneLoader::Build(Json::parse(deep), ctx);
    // The build still returns an object despite the depth, with the trouble recorded in the
    // context.
    EXPECT_NE(o, nullptr);
    EXPECT_FALSE(ctx.errors().empty());
    std::map<std::string, Template> templates;
    templates["Loop"] = {"Loop", Json::parse(R"({"name": "Loop", "children": [{"template": "Loop"}]})")};
    // Answers every path with the same template, which has itself as a child, so only a limit in
    // the loader can end the expansion.
    SceneLoader::SetTemplateSource([&](std::string_view) { return &templates["Loop"]; });
    EXPECT_NE(Instantiate(templates["Loop"]), nullptr);
    SceneLoader::SetTemplateSource(nullptr);
}

TEST_F(Loader, ATemplateThatInstantiatesItselfManyTimesStopsAtTheObjectCap) {
    std::map<std::string, Template> templates;
    // Each level has four times as many objects as the one above: 1, 4, 16, 64 and so on, with
    // over a million on the level ten below the root. A limit on depth alone would leave far too
    // many, hence the cap on the total.
    templates["Fan/Out"] = {"Fan/Out.tpl.json", Json::parse(R"({"name": "Fan", "children": [
        {"template": "Fan/Out"}, {"template": "Fan/Out"}, {"template": "Fan/Out"}, {"template": "Fan/Out"}]})")};
    SceneLoader::SetTemplateSource([&](std::string_view path) -> const Template* {
        auto it = templates.find(std::string(path));
        return it == templates.end() ? nullptr : &it->second;
    });
    SceneObject* root = Instantiate(templates["Fan/Out"]);
    ASSERT_NE(root, nullptr);
    size_t count = 0;
    // Walks the tree with its own stack and counts each object once, the root included.
    std::vector<SceneObject*> open{root};
    while (!open.empty()) {
        SceneObject* o = open.back();
        open.pop_back();
        ++count;
        for (size_t i = 0; i < o->childCount(); ++i) open.push_back(o->GetChild(i));
    }
    // The count must match the cap exactly: the load fills it and then stops, keeping what was
    // already built.
    EXPECT_EQ(count, kMaxObjectsPerLoad);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "objects in one load, in \"Fan/Out\" > \"Fan/Out\""));

    // The next load starts its own count.
    log.Clear();
    EXPECT_NE(Instantiate(Template{"small", Json::parse(R"({"name": "S", "children": [{"name": "K"}]})")}), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    SceneLoader::SetTemplateSource(nullptr);
}

}  // namespace
}  // namespace eng::test
