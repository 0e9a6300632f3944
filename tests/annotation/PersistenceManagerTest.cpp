/*
 * Tests the persistence manager through real scene changes. Participants register under an id,
 * leaving a scene records those that want to be kept, and registering again on a later visit hands
 * the state back. Saved texts, states carried by hand, object references and generated identifiers
 * are tested on the same fixture, which offers two empty scenes and helpers to change scene, make
 * a participant and list what is recorded. Loads and restores take effect in a frame, so tests run
 * one before they look at the new scene.
 */
#include <gtest/gtest.h>

#include <map>

#include "annotation/PObjectReference.h"
#include "annotation/PersistenceTester.h"
#include "annotation/PersistenceManager.h"
#include "annotation/XmlManipulator.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/scenes/QorSceneManager.h"
#include "tests/support/TestSupport.h"

namespace tomo {

// The stored form of a participant; its registered name and field are the elements that the
// refused-state test writes by hand.
struct ParticipantSS {
    TOMO_RECORD(ParticipantSS)
    int value = 0;
};
TOMO_REGISTER(ParticipantSS, void, fields(value))

// A participant with one number of state; `keep` says whether it survives scene changes.
class TestParticipant : public eng::Behaviour, public QorSerial {
    TOMO_COMPONENT(TestParticipant)
    int value = 0;
    bool keep = true;
    // Counts accepted restores, which tells a state that was handed over from a value that merely
    // happens to match.
    int restores = 0;

    std::string Serialize() override { return XmlManipulator::SerializeObject(ParticipantSS{value}); }
    // Parses first and changes the value only on success, so a refused text leaves the participant
    // as it was. The false result is what makes the manager log and skip the state.
    bool Restore(const std::string& serial) override {
        auto s = XmlManipulator::DeserializeObject<ParticipantSS>(serial);
        if (!s) return false;
        value = s->value;
        ++restores;
        return true;
    }
    bool KeepOnSceneChange() override { return keep; }
};
TOMO_REGISTER(TestParticipant, eng::Behaviour, fields(value, keep))

namespace {

class Persistence : public eng::test::EngineTest {
protected:
    Persistence() { UseBuildList(); }
    // The build list "A", "B" (the engine's), with `start` active.
    void UseBuildList(const std::string& start = "A") {
        // Every scene name loads as a scene without objects, so tests have to make their
        // participants again after each change of scene.
        eng::SceneManager::SetBuildList({"A", "B"}, [](const std::string& name, eng::Json& doc, std::string& file) {
            file = name + ".json";
            doc = eng::Json::parse(R"({"objects": []})");
            return true;
        });
        Go(start);
    }

    // Goes through QorSceneManager and not straight to the engine, because that is what gets the
    // states recorded on leaving. A failed assertion here ends only this helper, not the test that
    // called it.
    void Go(const std::string& scene) {
        QorSceneManager::LoadScene(scene);
        Frames(1);
        ASSERT_EQ(eng::SceneManager::GetActiveScene().name(), scene);
    }

    TestParticipant* Make(const std::string& id, int value, bool keep) {
        auto* p = eng::SceneObject::Create("P-" + id)->AddComponent<TestParticipant>();
        // Value and keep are set before registering, since Register may restore a waiting state at
        // once. Set afterwards, the value would overwrite the restored one: Make("kept", 0, true)
        // can return a participant that holds 5.
        p->value = value;
        p->keep = keep;
        PersistenceManager::Register(p, id);
        return p;
    }

    // The ids recorded for a scene, in the order of the store and with repeats. Without a store,
    // or for a scene it does not know, the list is empty.
    static std::vector<std::string> Ids(const std::string& scene) {
        std::vector<std::string> out;
        const auto& store = PersistenceManager::instance().persist();
        if (!store) return out;
        // The index of the scene name is also the index of its list; a negative one means the
        // scene was never recorded.
        int i = store->IndexOfScene(scene);
        if (i < 0) return out;
        for (const auto& e : store->serialItens[static_cast<size_t>(i)]) out.push_back(*e.id);
        return out;
    }
};

TEST_F(Persistence, LeavingASceneKeepsOnlyKeptParticipantsAndReturnRestoresThem) {
    Make("kept", 5, true);
    Make("unkept", 7, false);
    Go("B");
    EXPECT_EQ(Ids("A"), (std::vector<std::string>{"kept"}));
    // Leaving a scene names no scene to open; only a saved text does that.
    EXPECT_EQ(PersistenceManager::instance().persist()->currentScene, "");
    Go("A");
    auto* kept = Make("kept", 0, true);
    auto* unkept = Make("unkept", 0, false);
    EXPECT_EQ(kept->value, 5);  // restored inside Register
    EXPECT_EQ(unkept->value, 0);
    // The value 0 alone would not prove much, so the counter confirms that nothing was handed
    // over.
    EXPECT_EQ(unkept->restores, 0);
}

TEST_F(Persistence, FirstRegistrationWinsAndTheSecondGetsNothing) {
    Make("p", 3, true);
    Go("B");
    Go("A");
    auto* first = Make("p", 0, true);
    // The first participant has already taken the state by the time this one asks under the same
    // id.
    auto* second = Make("p", 0, true);
    EXPECT_EQ(first->value, 3);
    EXPECT_EQ(second->restores, 0);
    Go("B");
    // The list grows with every departure from A: one entry from the first and one from the
    // second.
    EXPECT_EQ(Ids("A"), (std::vector<std::string>{"p", "p"}));  // the second is not recorded
}

TEST_F(Persistence, TheLatestDepartureIsTheOneRestored) {
    auto* p = Make("p", 1, true);
    Go("B");
    Go("A");
    p = Make("p", 0, true);
    // The store now holds 1 from the first departure and gets 2 from the second under the same id,
    // so the last check shows which entry wins.
    p->value = 2;
    Go("B");
    Go("A");
    EXPECT_EQ(Make("p", 0, true)->value, 2);
}

TEST_F(Persistence, ASavedStoreOpensItsSceneAndRestoresEveryParticipantThere) {
    Make("kept", 5, true);
    Make("unkept", 7, false);
    // Saving differs from leaving: the text also takes the participant that is not kept, which is
    // why 7 comes back further down.
    std::string saved = PersistenceManager::Serialize("Class 1", "notes");
    EXPECT_NE(saved.find("<currentScene>A</currentScene>"), std::string::npos);
    EXPECT_NE(saved.find("<className>Class 1</className>"), std::string::npos);
    Go("B");
    // With a fresh engine the states can come from the saved text alone. The build list belongs to
    // the engine, so it has to be set again, this time with B active to make the restore change
    // scene.
    NewEngine();  // a new session
    UseBuildList("B");

    ASSERT_TRUE(PersistenceManager::Restore(saved));
    // Restore asks for the stored scene; the change shows after a frame.
    Frames(1);
    ASSERT_EQ(eng::SceneManager::GetActiveScene().name(), "A");
    EXPECT_EQ(Make("kept", 0, true)->value, 5);
    EXPECT_EQ(Make("unkept", 0, false)->value, 7);
    // Cleared once the scene has been opened. If it stayed, the frames in B below could lead back
    // to A.
    EXPECT_EQ(PersistenceManager::instance().persist()->currentScene, "");
    Go("B");
    Frames(2);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "B");  // opened once only
}

TEST_F(Persistence, RestoringInItsOwnSceneGivesTheStoredStatesNotTheCurrentOnes) {
    auto* p = Make("p", 5, true);
    std::string saved = PersistenceManager::Serialize();
    // Changed after saving. If reloading the scene recorded this 9 over the stored 5, the last
    // check would find it.
    p->value = 9;
    ASSERT_TRUE(PersistenceManager::Restore(saved));
    Frames(1);
    EXPECT_EQ(Make("p", 0, true)->value, 5);
}

// The scene is reloaded for the store: its states go to the participants that come, once each,
// not to those leaving.
TEST_F(Persistence, AStoreThatOpensItsSceneLeavesTheLeavingParticipantsAlone) {
    // Restoring while in A reloads the same scene, and restoring from B changes to another; the
    // participant on its way out must be left alone in both.
    for (const char* leaving : {"A", "B"}) {
        SCOPED_TRACE(leaving);
        Go("A");
        Make("p", 5, true);
        std::string saved = PersistenceManager::Serialize();
        Go(leaving);
        auto* old = Make("p", 0, true);
        old->value = 9;
        // Compared with a count taken here and not with 0, because in A the participant was
        // already restored when it registered.
        const int before = old->restores;
        ASSERT_TRUE(PersistenceManager::Restore(saved));
        EXPECT_EQ(old->restores, before);
        EXPECT_EQ(old->value, 9);
        Frames(1);
        auto* fresh = Make("p", 0, true);
        EXPECT_EQ(fresh->value, 5);
        // Exactly one restore: the stored state must not be given a second time.
        EXPECT_EQ(fresh->restores, 1);
    }
}

// A scene loaded again carries by hand what leaving does not record: the states come back to a
// participant already there at once, to a later one when it registers, and are not recorded
// when the scene is left, not even one whose participant never came: a later visit starts afresh.
TEST_F(Persistence, StatesLeavingDoesNotRecordCanBeCarriedIntoTheSceneLoadedAgain) {
    Make("kept", 5, true);
    Make("early", 7, false);
    Make("late", 8, false);
    Make("absent", 9, false);
    // Taken while the participants are still there, as leaving would drop these states. It holds
    // early, late and absent but not kept, which the store looks after.
    std::vector<IdSerial> carried = PersistenceManager::UnkeptStates();
    Go("A");
    auto* kept = Make("kept", 0, true);
    auto* early = Make("early", 0, false);
    // Reaches early, which is registered, at once; late and absent wait for a participant with
    // their id.
    PersistenceManager::ApplyStates(carried);
    EXPECT_EQ(early->value, 7);
    EXPECT_EQ(kept->restores, 1);  // from the store only, not a second time
    EXPECT_EQ(Make("late", 0, false)->value, 8);
    Go("B");
    // Two departures from A recorded kept twice. None of the three carried states was added,
    // though early and late had registered and absent was still waiting.
    EXPECT_EQ(Ids("A"), (std::vector<std::string>{"kept", "kept"}));
    Go("A");
    EXPECT_EQ(Make("early", 0, false)->restores, 0);
    EXPECT_EQ(Make("absent", 0, false)->restores, 0);
}

// A carried state whose participant has not come yet is still the scene's state for a class file.
TEST_F(Persistence, ACarriedStateNotAppliedYetIsSavedInAClassFile) {
    // Its participant is not made again after the reload, so the state is still waiting when the
    // store is saved. Leaving would drop it, but a saved text has to hold it.
    Make("absent", 9, false);
    std::vector<IdSerial> carried = PersistenceManager::UnkeptStates();
    Go("A");
    PersistenceManager::ApplyStates(carried);
    std::string saved = PersistenceManager::Serialize();
    Go("B");
    // Called from B, so the 9 below has to come from the saved text, which leads back to A.
    ASSERT_TRUE(PersistenceManager::Restore(saved));
    Frames(1);
    EXPECT_EQ(Make("absent", 0, false)->value, 9);
}

TEST_F(Persistence, TheTesterKeepsTheStoreAsTextAndRestoresItFromThere) {
    auto* tester = eng::SceneObject::Create("Tester")->AddComponent<PersistenceTester>();
    auto* p = Make("p", 5, true);
    // Puts the whole store into toLoad as XML, with the participant's state inside its serial
    // element.
    tester->SerializeTest();
    EXPECT_NE(tester->toLoad.find("<IdSerial><id>p</id><serial>"), std::string::npos) << tester->toLoad;
    p->value = 9;
    tester->LoadTest();
    Frames(1);
    EXPECT_EQ(Make("p", 0, true)->value, 5);

    eng::LogCapture log;
    // Loading reopened the scene and the first tester went with it, so a new one is needed.
    tester = eng::SceneObject::Create("Tester")->AddComponent<PersistenceTester>();
    tester->toLoad = "<!DOCTYPE PersistData [<!ENTITY a \"a\">]><PersistData><className>&a;</className></PersistData>";
    tester->LoadTest();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "document type declarations are not allowed"));
    // The refused text must not reach the store. An absent class name counts as empty here, since
    // the test only asks that the entity's "a" did not arrive.
    EXPECT_FALSE(PersistenceManager::instance().persist()->className.value_or("").starts_with("a"));
}

TEST_F(Persistence, AStoreWithoutAListForTheSceneRestoresNothing) {
    Make("p", 5, true);
    std::string saved = PersistenceManager::Serialize();
    Go("B");
    auto data = PersistenceManager::GetData(saved);
    ASSERT_TRUE(data);
    // Without a current scene the restore opens none and the test stays in B. The text was saved
    // before B was visited, so it has nothing for p there.
    data->currentScene.reset();
    ASSERT_TRUE(PersistenceManager::Restore(XmlManipulator::SerializeObject(*data)));
    Frames(1);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "B");
    EXPECT_EQ(Make("p", 0, true)->restores, 0);
}

TEST_F(Persistence, TheFirstUseInANewSceneTurnsItsStatesIntoWaitingStates) {
    Make("p", 4, true);
    Go("B");
    Go("A");
    // A reference request comes first here; it still starts the scene's restore.
    EXPECT_EQ(PersistenceManager::GetReference("nothing"), nullptr);
    // No participant has registered since the return, so the state of p is held for it; the
    // reference request was enough to start that.
    const std::string* waiting = PersistenceManager::instance().WaitingState("p");
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(XmlManipulator::DeserializeObject<ParticipantSS>(*waiting)->value, 4);
    // A waiting state whose participant never comes is recorded again.
    Go("B");
    // One entry from the first departure and one from the state that was still waiting at the
    // second. A carried state, by contrast, is not recorded on leaving.
    EXPECT_EQ(Ids("A"), (std::vector<std::string>{"p", "p"}));
}

TEST_F(Persistence, ADestroyedParticipantIsSkippedAndItsPlaceFreed) {
    auto* gone = Make("p", 4, true);
    // Destroyed without leaving the scene, so the manager still has its registration and has to
    // cope with the missing object.
    eng::DestroyImmediate(gone->gameObject());
    Make("other", 1, true);
    auto* again = Make("p", 6, true);
    Go("B");
    // The second p stands ahead of "other" although it registered later, because it took the place
    // of the destroyed one.
    EXPECT_EQ(Ids("A"), (std::vector<std::string>{"p", "other"}));
    Go("A");
    EXPECT_EQ(Make("p", 0, true)->value, 6);
    (void)again;
}

TEST_F(Persistence, AStateTheParticipantRefusesIsLoggedAndSkipped) {
    Make("good", 2, true);
    Make("bad", 3, true);
    std::string saved = PersistenceManager::Serialize();
    auto data = PersistenceManager::GetData(saved);
    ASSERT_TRUE(data);
    // Only the state of "bad" is changed, to well-formed XML whose value is no integer. The store
    // itself still loads and the refusal comes from the participant's own Restore.
    for (auto& e : data->serialItens[static_cast<size_t>(data->IndexOfScene("A"))])
        if (e.id == "bad") e.serial = "<ParticipantSS><value>NaN</value></ParticipantSS>";
    Go("B");
    ASSERT_TRUE(PersistenceManager::Restore(XmlManipulator::SerializeObject(*data)));
    Frames(1);
    EXPECT_EQ(Make("good", 0, true)->value, 2);
    auto* bad = Make("bad", 8, true);
    // Keeps the 8 it was made with, as the refused text changed nothing; "good" got its 2 all the
    // same.
    EXPECT_EQ(bad->value, 8);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Saved state of \"bad\" could not be restored; skipped"));
}

TEST_F(Persistence, ReferencesRegisterOnceAndCallBackInQueueOrder) {
    std::vector<std::string> calls;
    // False means that the object is not there yet and the callback has been queued.
    EXPECT_FALSE(PersistenceManager::WaitForReference("obj", [&](const std::string& id, eng::SceneObject* o) {
        calls.push_back("1:" + id + ":" + o->name);
    }));
    EXPECT_FALSE(PersistenceManager::WaitForReference("obj", [&](const std::string&, eng::SceneObject* o) {
        calls.push_back("2:" + o->name);
    }));
    auto* first = eng::SceneObject::Create("First");
    EXPECT_TRUE(PersistenceManager::RegisterReference(first, "obj"));
    // The id belongs to First, so a second object is turned away and nobody is called again.
    EXPECT_FALSE(PersistenceManager::RegisterReference(eng::SceneObject::Create("Second"), "obj"));
    // Both callbacks ran inside the successful registration, in the order they were queued and
    // with the same object.
    EXPECT_EQ(calls, (std::vector<std::string>{"1:obj:First", "2:First"}));
    // True means that the object was already known and the callback ran during this call.
    EXPECT_TRUE(PersistenceManager::WaitForReference("obj", [&](const std::string&, eng::SceneObject* o) {
        calls.push_back("3:" + o->name);
    }));
    EXPECT_EQ(calls.back(), "3:First");
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(PersistenceManager::GetReference("obj"), first);
    // An empty id is refused on registering and finds nothing when asked for.
    EXPECT_FALSE(PersistenceManager::RegisterReference(first, ""));
    EXPECT_EQ(PersistenceManager::GetReference(""), nullptr);
    Go("B");
    EXPECT_EQ(PersistenceManager::GetReference("obj"), nullptr);  // references end with their scene
}

TEST_F(Persistence, TheStoreNamesItsSettingsAndAbsentClassName) {
    // The fixture has already loaded a scene through the persistence manager, so a fresh engine is
    // needed for an untouched store.
    NewEngine();  // a store that has recorded nothing yet
    std::string xml = PersistenceManager::instance()._Serialize();
    // With no class name set, the inner call leaves the element out, while the public Serialize
    // below writes it empty.
    EXPECT_EQ(xml.find("<className"), std::string::npos);
    xml = PersistenceManager::Serialize();
    EXPECT_NE(xml.find("<className />"), std::string::npos);
    EXPECT_NE(xml.find("<globalSettings><appName>"), std::string::npos);
}

// --- PObjectReference -------------------------------------------------------------------------

TEST(PObjectReferenceIds, RandomStringsUseEveryCharacterAtEveryPosition) {
    std::vector<std::string> seen(PObjectReference::IdUSize);
    // With even draws over 62 characters, a given one is missing from a given position after 4000
    // strings with a chance of (61/62)^4000, about 6e-29. Over 12 positions and 62 characters that
    // makes about 4e-26, so a failure points at the generator and not at bad luck.
    for (int n = 0; n < 4000; ++n) {
        std::string s = PObjectReference::RandomString(PObjectReference::IdUSize);
        ASSERT_EQ(s.size(), 12u);
        for (size_t i = 0; i < s.size(); ++i) {
            ASSERT_NE(PObjectReference::charSet.find(s[i]), std::string_view::npos);
            // Each position collects every character once, so the length of its string is the
            // number of different characters seen there.
            if (seen[i].find(s[i]) == std::string::npos) seen[i] += s[i];
        }
    }
    for (const auto& chars : seen) EXPECT_EQ(chars.size(), 62u);
}

TEST_F(Persistence, AnObjectWithoutAnIdentifierGetsOneWithAnError) {
    auto* obj = eng::SceneObject::Create("Centre");
    // Adds the missing component, gives it a generated identifier and logs the error checked
    // below. A second call returns the same component.
    auto* ref = PObjectReference::GetIdU(obj);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->IdU.size(), 12u);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "IdU not initialized (Centre)!!! Activate object in play! Persistence will not work "
                             "properly!"));
    EXPECT_EQ(PObjectReference::GetIdU(obj), ref);
    // The static map knows the object at once, whereas the persistence manager learns of it a
    // frame later.
    EXPECT_EQ(PObjectReference::referenceObjects().at(ref->IdU).get(), obj);
    Frames(1);  // registers with the manager on its first frame
    EXPECT_EQ(PersistenceManager::GetReference(ref->IdU), obj);
}

TEST_F(Persistence, AStoredIdentifierIsKeptAndTakenByTheLatestObject) {
    auto* a = eng::SceneObject::Create("A");
    // Inactive while the identifier is set, so that the component already has one when it is
    // activated and need not generate its own.
    a->SetActive(false);
    auto* ra = a->AddComponent<PObjectReference>();
    ra->IdU = "fixedId";
    auto* b = eng::SceneObject::Create("B");
    b->SetActive(false);
    b->AddComponent<PObjectReference>()->IdU = "fixedId";
    // Drops whatever the setup logged, so the count below covers the activation alone.
    log.Clear();
    a->SetActive(true);
    b->SetActive(true);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(ra->IdU, "fixedId");
    // Two objects share the identifier and the two lookups answer differently: the static map
    // holds the one activated last, the manager the one registered first.
    EXPECT_EQ(PObjectReference::referenceObjects().at("fixedId").get(), b);
    Frames(1);
    EXPECT_EQ(PersistenceManager::GetReference("fixedId"), a);  // the first registration in the scene
}

}  // namespace
}  // namespace tomo
