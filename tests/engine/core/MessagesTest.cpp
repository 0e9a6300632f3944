/*
 * Checks who receives a message, in what order, and what is logged when nobody can. The fixture
 * builds Root, Mid, Leaf and an inactive Off, whose Probe components write their calls to the
 * shared Journal; the tests send a message and compare the entries. Meddler covers the hard case,
 * an object whose components are destroyed or added while it is still delivering.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestSupport.h"

namespace eng::test {

// Changes its own object while it receives "Ping": destroys `victim` (a component or the object),
// adds a Probe labelled "added". "Relay" sends "Ping" to its object while the object is
// dispatching.
class Meddler : public Behaviour {
    TOMO_COMPONENT(Meddler)
    Object* victim = nullptr;
    bool add = false;

    void Ping() {
        Journal().push_back("meddler.Ping");
        const bool addOne = add;  // read first: the victim may be this component's own object
        // victim is cleared before the destruction, because this component may be gone afterwards
        // and its members must not be touched then. It also makes a later Ping destroy nothing.
        if (Object* v = std::exchange(victim, nullptr)) DestroyImmediate(v);
        // gameObject() needs this component alive, so add must not be combined with a victim that
        // is the component's own object.
        if (addOne) gameObject()->AddComponent<Probe>()->label = "added";
    }
    // Runs a whole delivery inside the outer one, so the object changes while two sends to it are
    // under way.
    void Relay() { gameObject()->SendMessage("Ping"); }
};

TOMO_REGISTER(Meddler, Behaviour, methods(Ping, Relay))

namespace {

using Lines = std::vector<std::string>;

class Messages : public EngineTest {
protected:
    Messages() {
        root = Instantiate(Template{"t", Json::parse(R"({"name": "Root", "components": [{"type": "Probe", "label": "root"}],
            "children": [{"name": "Mid", "components": [{"type": "Probe", "label": "mid"}, {"type": "Probe", "label": "mid2"}],
                          "children": [{"name": "Leaf", "components": [{"type": "Probe", "label": "leaf"}]},
                                       {"name": "Off", "active": false, "components": [{"type": "Probe", "label": "off"}]}]}]})")});
        mid = root->FindChild("Mid");
        Journal().clear();
    }
    SceneObject* root = nullptr;
    SceneObject* mid = nullptr;
};

TEST_F(Messages, ReachEveryComponentOfTheObjectInOrder) {
    mid->SendMessage("Ping");
    EXPECT_EQ(Journal(), (Lines{"mid.Ping", "mid2.Ping"}));
}

TEST_F(Messages, UpwardsAndBroadcastFollowTheHierarchyAndSkipInactiveObjects) {
    mid->FindChild("Leaf")->SendMessageUpwards("Ping");
    // The object itself comes first, then its ancestors, and Mid's two probes keep their component
    // order on the way.
    EXPECT_EQ(Journal(), (Lines{"leaf.Ping", "mid.Ping", "mid2.Ping", "root.Ping"}));
    Journal().clear();
    root->BroadcastMessage("Ping");
    // A parent receives before its children. Off is inactive and leaves no entry.
    EXPECT_EQ(Journal(), (Lines{"root.Ping", "mid.Ping", "mid2.Ping", "leaf.Ping"}));
    Journal().clear();
    mid->FindChild("Off")->SendMessage("Ping", {}, false);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Messages, MissingReceiverIsAnErrorOnlyWhenRequired) {
    struct Case {
        const char* name;
        std::function<void(bool require)> send;
        const char* error;
    };
    SceneObject* off = mid->FindChild("Off");
    const Case cases[] = {
        {"send", [&](bool r) { mid->SendMessage("Nobody", {}, r); }, "SendMessage Nobody has no receiver!"},
        {"upwards", [&](bool r) { mid->FindChild("Leaf")->SendMessageUpwards("Nobody", {}, r); },
         "SendMessage Nobody has no receiver!"},
        {"broadcast", [&](bool r) { root->BroadcastMessage("Nobody", {}, r); }, "BroadcastMessage Nobody has no receiver!"},
        // An inactive object receives nothing, so even a method it has finds no receiver there.
        {"inactive", [&](bool r) { off->SendMessage("Ping", {}, r); }, "SendMessage Ping has no receiver!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Both sends follow a single log.Clear(), so the one entry found at the end must come from
        // the required send.
        c.send(false);
        EXPECT_EQ(log.entries().size(), 0u);
        c.send(true);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    }
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Messages, ArgumentsConvertOrAreRefusedWithAReason) {
    struct Case {
        const char* method;
        Value arg;
        const char* journal;  // empty when the call must fail
    };
    // TakeFloat journals tenths as an integer, so 2.5 shows as 25 and the int 3, once converted,
    // as 30.
    const Case cases[] = {
        {"TakeFloat", Value(2.5f), "mid.TakeFloat 25"},
        {"TakeFloat", Value(3), "mid.TakeFloat 30"},       // int to float
        {"TakeText", Value("hi"), "mid.TakeText hi"},
        {"Ping", Value(7), "mid.Ping"},                     // a receiver may ignore the argument
        {"TakeText", Value(1), ""},
        {"TakeFloat", Value(), ""},
    };
    for (auto& c : cases) {
        Journal().clear();
        log.Clear();
        mid->SendMessage(c.method, c.arg);
        if (*c.journal) {
            ASSERT_FALSE(Journal().empty()) << c.method;
            // mid2 receives the message as well, so just the first entry is compared.
            EXPECT_EQ(Journal().front(), c.journal);
            EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.method;
        } else {
            EXPECT_TRUE(Journal().empty()) << c.method;
            EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Failed to call function ") + c.method));
        }
    }
}

TEST_F(Messages, AReceiverMayDestroyItsOwnObject) {
    mid->SendMessage("SelfDestruct");
    // Other entries may follow, since the probes also journal OnDisable and OnDestroy.
    EXPECT_EQ(Journal().front(), "mid.SelfDestruct");
    // The lookup starts from root because mid now points to a destroyed object.
    EXPECT_EQ(root->FindChild("Mid"), nullptr);
}

TEST_F(Messages, AReceiverChangingItsObjectSkipsTheDestroyedAndReachesTheAddedFromTheNextMessage) {
    // Peer is the probe labelled "b", which comes after the Meddler in the component list; Object
    // is the object that holds them both.
    enum class Victim { None, Peer, Object };
    struct Case {
        const char* name;
        const char* message;
        Victim victim;
        bool add;
        Lines first;   // the pings of the delivery that changes the object
        Lines second;  // the pings of the next one, when the object is left
    };
    const Case cases[] = {
        {"destroys a later receiver", "Ping", Victim::Peer, false, {"meddler.Ping"}, {"meddler.Ping"}},
        {"destroys one in a nested send", "Relay", Victim::Peer, false, {"meddler.Ping"}, {"meddler.Ping"}},
        {"adds a receiver", "Ping", Victim::None, true, {"meddler.Ping", "b.Ping"},
         {"meddler.Ping", "b.Ping", "added.Ping"}},
        {"adds one in a nested send", "Relay", Victim::None, true, {"meddler.Ping", "b.Ping"},
         {"meddler.Ping", "b.Ping", "added.Ping"}},
        // The added component may take the destroyed one's memory.
        {"destroys one and adds one", "Ping", Victim::Peer, true, {"meddler.Ping"}, {"meddler.Ping", "added.Ping"}},
        {"destroys its object", "Ping", Victim::Object, false, {"meddler.Ping"}, {}},
        {"destroys its object in a nested send", "Relay", Victim::Object, false, {"meddler.Ping"}, {}},
    };
    // Adding and destroying probes journals their lifecycle callbacks too, so the cases compare
    // just the entries that end in ".Ping".
    auto pings = [] {
        Lines out;
        for (auto& e : Journal())
            if (e.ends_with(".Ping")) out.push_back(e);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = SceneObject::Create("M");
        auto* meddler = o->AddComponent<Meddler>();
        o->AddComponent<Probe>()->label = "b";
        o->SendMessage(c.message);  // the receivers are known before the object changes
        // The Ref turns false when the object is destroyed, so the test can ask about it without
        // touching the raw pointer.
        const Ref<SceneObject> alive(o);
        // Set after the first delivery, because Ping clears victim. The probe "b" was added last,
        // so it is at the back.
        if (c.victim == Victim::Peer) meddler->victim = o->components().back().get();
        if (c.victim == Victim::Object) meddler->victim = o;
        meddler->add = c.add;
        Journal().clear();
        o->SendMessage(c.message);
        EXPECT_EQ(pings(), c.first);
        if (c.victim == Victim::Object) {
            EXPECT_FALSE(alive);
            // o and meddler are dangling here, so the second delivery and the final
            // DestroyImmediate must be skipped.
            continue;
        }
        Journal().clear();
        // victim is null by now but add is still set, so this delivery adds a second probe. That
        // one is missing from the expected pings because a component added during a delivery waits
        // for the next message.
        o->SendMessage(c.message);
        EXPECT_EQ(pings(), c.second);
        DestroyImmediate(o);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(Messages, OnlyRegisteredMethodsAreReachable) {
    mid->SendMessage("Note", Value("x"), true);  // a public method, but not registered
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage Note has no receiver!"));
}

}  // namespace
}  // namespace eng::test
