// Runtime listeners of eng::Event: owner binding, scoped connections, copies and re-entrant walks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/routines/Event.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestSupport.h"

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

class EventTest : public EngineTest {};

// ---- Owners

struct OwnerCase {
    const char* name;
    bool componentOwner;  // bound to a component of the object, else to the object itself
    // Chooses when the owner dies: a deferred one still hears events until its frame ends, an
    // immediate one is gone when the call returns.
    bool deferred;        // Destroy and one frame, else DestroyImmediate
};

const OwnerCase kOwnerCases[] = {
    {"object, immediate", false, false},
    {"object, deferred", false, true},
    {"component, immediate", true, false},
    {"component, deferred", true, true},
};

// Runs the four owner cases with one bound and one unbound listener; the unbound one shows that
// the owner's death takes away only what was bound to it.
TEST_F(EventTest, ListenerOfADestroyedOwnerIsNotCalledAndLeavesTheCount) {
    for (const OwnerCase& c : kOwnerCases) {
        SCOPED_TRACE(c.name);
        Event<int> event;
        SceneObject* o = SceneObject::Create("owner");
        // Both branches need one common type, hence the cast of the component to `Object*`.
        Object* owner = c.componentOwner ? static_cast<Object*>(o->AddComponent<Probe>()) : o;
        // The listener's copy raises the use count above 1, so a count of 1 at the end proves that
        // the stored function itself was destroyed, not just skipped.
        auto token = std::make_shared<int>(0);  // held by the listener's function
        int ownerCalls = 0, otherCalls = 0;
        event.AddListener(owner, [&ownerCalls, token](int) { ++ownerCalls; });
        event.AddListener([&otherCalls](int) { ++otherCalls; });
        event.Invoke(1);
        ASSERT_EQ(event.listenerCount(), 2u);
        if (c.deferred) {
            // `Destroy` only requests the destruction, so Invoke(2) still reaches the owner. That
            // extra call is why the other listener ends at 3 calls here and at 2 in the immediate
            // cases.
            Destroy(o);
            event.Invoke(2);  // still alive until the end of the frame
            EXPECT_EQ(ownerCalls, 2);
            Frames(1);
        } else {
            DestroyImmediate(o);
        }
        int before = ownerCalls;
        // Read before the next Invoke: the count must leave out a dead owner's listener without
        // waiting for a walk to drop it.
        EXPECT_EQ(event.listenerCount(), 1u);
        event.Invoke(3);
        EXPECT_EQ(ownerCalls, before);
        EXPECT_EQ(otherCalls, c.deferred ? 3 : 2);
        EXPECT_EQ(token.use_count(), 1) << "the dead owner's function is released";
    }
}

// Id 0 means that nothing was added. It is never a valid handle, so removing it reports false.
TEST_F(EventTest, ANullOwnerOrAnEmptyFunctionAddsNothing) {
    Event<> event;
    EXPECT_EQ(event.AddListener(nullptr, [] {}), 0u);
    EXPECT_EQ(event.AddListener(SceneObject::Create("o"), nullptr), 0u);
    EXPECT_EQ(event.AddListener(nullptr), 0u);
    EXPECT_EQ(event.listenerCount(), 0u);
    EXPECT_FALSE(event.RemoveListener(0));
}

// ---- Scoped connections

TEST_F(EventTest, ScopedConnectionRemovesItsListenerWhenItGoes) {
    Event<> event;
    int calls = 0;
    {
        ScopedConnection c = event.Connect([&] { ++calls; });
        EXPECT_TRUE(c.connected());
        event.Invoke();
        // The move hands the listener over without disconnecting it: the call below still counts,
        // and at the end of the block only `moved` has something to remove.
        ScopedConnection moved = std::move(c);
        EXPECT_FALSE(c.connected());
        EXPECT_TRUE(moved.connected());
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(event.listenerCount(), 0u);
}

// The connection has to notice that its event died first; it then reports itself unconnected, and
// `Disconnect` does nothing.
TEST_F(EventTest, ScopedConnectionOutlivingItsEventIsHarmless) {
    ScopedConnection c;
    {
        Event<> event;
        c = event.Connect([] {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
    c.Disconnect();
}

TEST_F(EventTest, ReleasedConnectionLeavesTheListenerInPlace) {
    Event<> event;
    int calls = 0;
    Connection kept;
    {
        ScopedConnection c = event.Connect([&] { ++calls; });
        // Release gives up the automatic removal and returns a plain `Connection`, which leaves
        // the listener in place until someone disconnects it by hand.
        kept = c.Release();
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
    // The result tells whether a listener was removed, so the second call returns false.
    EXPECT_TRUE(kept.Disconnect());
    EXPECT_FALSE(kept.Disconnect());
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

// ---- Copies and moves

TEST_F(EventTest, CopyKeepsBindingsButNotRuntimeListenersAndMoveKeepsBoth) {
    Event<> event;
    event.AddPersistent(PersistentCall{Ref<Object>(SceneObject::Create("t")), "", "Ping", std::nullopt});
    int calls = 0;
    // A scoped connection is used so that the test can also see which event it belongs to after
    // the copy and the move.
    ScopedConnection c = event.Connect([&] { ++calls; });
    Event<> copy = event;
    EXPECT_EQ(copy.persistentCount(), 1u);
    EXPECT_EQ(copy.listenerCount(), 0u);
    EXPECT_EQ(event.listenerCount(), 1u);
    // The connection follows its listener into `moved`: it stays connected, and disconnecting it
    // empties the new event. The source is not used again after this.
    Event<> moved = std::move(event);
    EXPECT_EQ(moved.listenerCount(), 1u);
    EXPECT_TRUE(c.connected());
    c.Disconnect();
    EXPECT_EQ(moved.listenerCount(), 0u);
}

// ---- Re-entrancy: three listeners a, b, c bound to owners A, B, C; one of them acts once.

struct Walk {
    // Held by pointer so that a listener can destroy the event in the middle of its own walk.
    std::unique_ptr<Event<>> event = std::make_unique<Event<>>();
    Lines calls;
    SceneObject* owner[3] = {};
    ListenerId id[3] = {};
};

struct ReentryCase {
    const char* name;
    int actor;
    std::function<void(Walk&)> act;
    // A removal or an owner's death counts at once for listeners not yet reached, while an added
    // listener waits for the next walk.
    Lines first, second;  // calls of the walk where the actor acts, and of the next one
};

// Adds a fourth listener bound to the first owner. It captures the Walk by reference, so the Walk
// must stay in place for as long as the event can call it.
void AddD(Walk& w) {
    w.event->AddListener(w.owner[0], [&w] { w.calls.push_back("d"); });
}

// In "nested invoke" `a` acts and starts an inner walk that calls a, b, c; the outer walk then
// goes on with b, c, which gives a, a, b, c, b, c. The actor's own letter is always in the first
// list, since it is noted before the actor acts.
const std::vector<ReentryCase>& ReentryCases() {
    static const std::vector<ReentryCase> cases = {
        {"remove self", 0, [](Walk& w) { w.event->RemoveListener(w.id[0]); }, {"a", "b", "c"}, {"b", "c"}},
        {"remove a later one", 0, [](Walk& w) { w.event->RemoveListener(w.id[2]); }, {"a", "b"}, {"a", "b"}},
        {"remove an earlier one", 2, [](Walk& w) { w.event->RemoveListener(w.id[0]); }, {"a", "b", "c"}, {"b", "c"}},
        {"remove all", 0, [](Walk& w) { w.event->RemoveAllListeners(); }, {"a"}, {}},
        {"add one", 0, AddD, {"a", "b", "c"}, {"a", "b", "c", "d"}},
        {"add one and remove it", 0,
         [](Walk& w) { w.event->RemoveListener(w.event->AddListener(w.owner[0], [&w] { w.calls.push_back("d"); })); },
         {"a", "b", "c"}, {"a", "b", "c"}},
        {"destroy own owner", 1, [](Walk& w) { DestroyImmediate(w.owner[1]); }, {"a", "b", "c"}, {"a", "c"}},
        {"destroy a later owner", 0, [](Walk& w) { DestroyImmediate(w.owner[2]); }, {"a", "b"}, {"a", "b"}},
        {"nested invoke", 0, [](Walk& w) { w.event->Invoke(); }, {"a", "a", "b", "c", "b", "c"}, {"a", "b", "c"}},
        {"remove, then nested invoke", 0,
         [](Walk& w) {
             // With `c` removed, the inner walk calls a, b and the outer one goes on with b alone:
             // a, a, b, b. Both walks must see the removal.
             w.event->RemoveListener(w.id[2]);
             w.event->Invoke();
         },
         {"a", "a", "b", "b"}, {"a", "b"}},
        {"add, then nested invoke", 0,
         [](Walk& w) {
             // The new listener is skipped by the inner walk as well as the outer one, although
             // the inner one starts after the addition. It is first called once the outermost walk
             // has ended.
             AddD(w);
             w.event->Invoke();
         },
         {"a", "a", "b", "c", "b", "c"}, {"a", "b", "c", "d"}},
        {"destroy the event", 0, [](Walk& w) { w.event.reset(); }, {"a"}, {}},
    };
    return cases;
}

TEST_F(EventTest, ListenersMayChangeTheEventWhileItIsWalked) {
    for (const ReentryCase& c : ReentryCases()) {
        SCOPED_TRACE(c.name);
        Walk w;
        bool acted = false;
        for (int i = 0; i < 3; ++i) {
            w.owner[i] = SceneObject::Create(std::string(1, char('A' + i)));
            // `i` is captured by value because the loop changes it; the rest is captured by
            // reference and outlives the event's last call in this round.
            w.id[i] = w.event->AddListener(w.owner[i], [&w, &c, &acted, i] {
                w.calls.push_back(std::string(1, char('a' + i)));
                if (i == c.actor && !acted) {
                    // Set before acting, because the act may invoke the event again and so
                    // re-enter this listener. Set afterwards, the nested cases would recurse
                    // without end.
                    acted = true;
                    c.act(w);
                }
            });
        }
        w.event->Invoke();
        EXPECT_EQ(w.calls, c.first);
        w.calls.clear();
        // The event is null after "destroy the event"; the calls then stay empty and match that
        // case's empty second list.
        if (w.event) {
            w.event->Invoke();
            // Each remaining listener writes one line per walk, so the length of the expected list
            // is also the expected count.
            EXPECT_EQ(w.event->listenerCount(), c.second.size());
        }
        EXPECT_EQ(w.calls, c.second);
    }
}

}  // namespace
}  // namespace eng::test
