/*
 * Checks the registry that maps identifiers to scene objects: how objects enter it, how it is
 * queried and how long it lives. Scenes come from JSON text held by the fixture and loaded through
 * the engine's scene manager, so registering components wake as they would in a real scene. Other
 * tests register objects directly. Failed lookups are judged by the captured error log as well as
 * by their result.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/references/ReferenceManager.h"
#include "shell/references/RegisterReference.h"
#include "tests/support/TestSupport.h"

namespace tomo {
namespace {

using eng::LogLevel;
using eng::SceneObject;

// The full expected message, with the identifier "Missing" written into it, so the test that uses
// it must ask for that very name.
constexpr const char* kNotRegistered = "Asking for ID Missing, not registered, returning null.";

// Scenes from JSON text, loaded through the engine's scene manager.
class Registry : public eng::test::EngineTest {
protected:
    // The scene manager calls this loader by name at each load, and it reads the fixture's map at
    // that moment. Returning false reports a name that has no scene text.
    Registry() {
        eng::SceneManager::SetBuildList({"Lesson", "Other"}, [this](const std::string& name, eng::Json& doc,
                                                                 std::string& file) {
            auto it = scenes.find(name);
            if (it == scenes.end()) return false;
            file = name + ".json";
            doc = eng::Json::parse(it->second);
            return true;
        });
    }
    // The text is stored before the load because the loader looks it up during it. The frame
    // afterwards lets the new scene's components wake and register.
    void Load(const std::string& name, const std::string& json) {
        scenes[name] = json;
        eng::SceneManager::LoadScene(name);
        Frames(1);
    }
    std::map<std::string, std::string> scenes;
};

TEST_F(Registry, FirstObjectToWakeKeepsARepeatedIdentifier) {
    Load("Lesson", R"({"objects": [
        {"name": "First", "components": [{"type": "RegisterReference", "ID": "Cam"}]},
        {"name": "Second", "components": [{"type": "RegisterReference", "ID": "Cam"}]}]})");
    // Objects wake in file order, so "First" takes the identifier. The second registration is
    // refused with an error and leaves the entry unchanged.
    EXPECT_EQ(ReferenceManager::GetReference("Cam"), SceneObject::Find("First"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Registering ID Cam more than once in references manager"));
    EXPECT_EQ(ReferenceManager::GetAll()->size(), 1u);
}

TEST_F(Registry, InactiveDependentsAreRegisteredByTheActiveOneAndComponentsGoAway) {
    // "Hidden" is inactive and doesn't wake, so "Awake" registers it from its dependents list. It
    // has no ID and goes in under its object name. The null in the list is skipped.
    Load("Lesson", R"({"objects": [
        {"name": "Hidden", "active": false, "components": [{"type": "RegisterReference"}]},
        {"name": "Awake", "components": [{"type": "RegisterReference", "ID": "Main",
                                         "inactiveDependents": [{"ref": "Hidden"}, null]}]}]})");
    ASSERT_TRUE(ReferenceManager::Has("Hidden"));
    EXPECT_EQ(ReferenceManager::GetReference("Hidden")->name, "Hidden");
    EXPECT_FALSE(ReferenceManager::IsActive("Hidden"));
    EXPECT_TRUE(ReferenceManager::IsActive("Main"));
    // Registration is one-off: both components remove themselves at the end of the frame.
    Frames(1);
    // The registry entry stays while the component is gone: the identifier still resolves, but no
    // such component is found on its object.
    EXPECT_EQ(ReferenceManager::GetComponent<RegisterReference>("Main"), nullptr);
    EXPECT_EQ(ReferenceManager::GetComponent<RegisterReference>("Hidden"), nullptr);
    // Activating the dependent later does not register it twice.
    SceneObject::FindIncludingInactive("Hidden")->SetActive(true);
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_NE(ReferenceManager::GetAll(), nullptr);
    // A component registers its own object before its dependents, so "Main" comes first.
    EXPECT_EQ(ReferenceManager::GetAll()->front().first, "Main");
}

TEST_F(Registry, EmptyRegistryAnswersWithoutLoggingExceptForLookups) {
    EXPECT_FALSE(ReferenceManager::Has("Missing"));
    EXPECT_EQ(ReferenceManager::GetComponent<eng::Transform>("Missing"), nullptr);
    EXPECT_TRUE(ReferenceManager::GetAllActive(true).empty());
    EXPECT_TRUE(ReferenceManager::GetWithTag("Untagged").empty());
    // With nothing registered this gives null and not an empty map, so callers have to test the
    // pointer before they use it.
    EXPECT_EQ(ReferenceManager::GetAll(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    EXPECT_EQ(ReferenceManager::GetReference("Missing"), nullptr);
    EXPECT_EQ(ReferenceManager::GetTransform("Missing"), nullptr);
    EXPECT_FALSE(ReferenceManager::GetChildrens("Missing").has_value());
    EXPECT_FALSE(ReferenceManager::IsActive("Missing"));
    // The four lookups above log one error each, while the queries before them stay silent. Has is
    // therefore the way to ask without leaving an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, kNotRegistered));
}

TEST_F(Registry, FilteredMapsKeepRegistrationOrder) {
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B");
    auto* c = SceneObject::Create("C");
    b->tag = "Tool";
    c->tag = "Tool";
    c->layer = eng::layers::UI;
    b->SetActive(false);
    SceneObject::Create("Child1", a);
    SceneObject::Create("Child2", a);
    // Registers in the order C, A, B, which is neither the order of creation nor of the alphabet,
    // so the lists below can only match if registration order is kept.
    for (auto* o : {c, a, b}) ReferenceManager::Register(o->name, o);

    // Reduces a map to its identifiers in order, so that comparing the lists checks the order as
    // well as the content.
    auto ids = [](const ReferenceManager::ReferenceMap& map) {
        std::vector<std::string> out;
        for (const auto& [id, object] : map) out.push_back(id);
        return out;
    };
    using Ids = std::vector<std::string>;
    EXPECT_EQ(ids(ReferenceManager::GetAllActive(true)), (Ids{"C", "A"}));
    EXPECT_EQ(ids(ReferenceManager::GetAllActive(false)), (Ids{"B"}));
    // The tag filter doesn't look at the active state: "B" is switched off and still listed.
    EXPECT_EQ(ids(ReferenceManager::GetWithTag("Tool")), (Ids{"C", "B"}));
    EXPECT_EQ(ids(ReferenceManager::GetWithLayer(eng::layers::UI)), (Ids{"C"}));
    auto children = ReferenceManager::GetChildrens("A");
    ASSERT_TRUE(children.has_value());
    ASSERT_EQ(children->size(), 2u);
    // Children come back in the order they were created under their parent.
    EXPECT_EQ((*children)[1]->name, "Child2");
    EXPECT_EQ(ReferenceManager::GetTransform("B"), b->transform());
}

TEST_F(Registry, EachSceneHasItsOwnRegistry) {
    Load("Lesson", R"({"objects": [{"name": "Cam", "components": [{"type": "RegisterReference", "ID": "MainCamera"}]}]})");
    ASSERT_NE(ReferenceManager::GetReference("MainCamera"), nullptr);
    Load("Other", R"({"objects": [{"name": "Nothing"}]})");
    // Has to be asked before Has, because that query creates the registry in the new scene, as the
    // check after it shows.
    EXPECT_FALSE(ReferenceManager::Instanciated());
    EXPECT_FALSE(ReferenceManager::Has("MainCamera"));
    EXPECT_TRUE(ReferenceManager::Instanciated());
    EXPECT_NE(SceneObject::Find(ReferenceManager::refName), nullptr);
}

TEST_F(Registry, AnObjectNamedLikeTheRegistryWithoutOneGetsIt) {
    auto* host = SceneObject::Create(ReferenceManager::refName);
    EXPECT_FALSE(ReferenceManager::Instanciated());
    // The registry is added to the object that already bears its name, and no second object of
    // that name is made.
    EXPECT_EQ(ReferenceManager::Instance().gameObject(), host);
}

}  // namespace
}  // namespace tomo
