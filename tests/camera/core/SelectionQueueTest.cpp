// The camera's selection queue: a change asked for while the camera selects or unselects waits
// for that to finish; others run at once.
#include <functional>

#include "engine/core/types/TypeBuilder.h"
#include "tests/camera/CameraFixture.h"

namespace tomo::test {

// Writes the object's name with .sel or .unsel to the log before it runs the test's hook, so an
// entry precedes whatever the hook causes. The log has to be set before the camera selects the
// object, as Probe does.
class QueueProbe : public MCTargetBehaviour {
    TOMO_COMPONENT(QueueProbe)
    std::vector<std::string>* log = nullptr;
    std::function<void(MCam*)> onSelected, onUnselected;
    void Selected(MCam* cam) override {
        log->push_back(gameObject()->name + ".sel");
        if (onSelected) onSelected(cam);
    }
    void Unselected(MCam* cam) override {
        log->push_back(gameObject()->name + ".unsel");
        if (onUnselected) onUnselected(cam);
    }
};
TOMO_REGISTER(QueueProbe, MCTargetBehaviour)

namespace {

class SelectionQueueTest : public CameraTest {
protected:
    QueueProbe* Probe(const char* name) {
        auto* p = Target(name)->AddComponent<QueueProbe>();
        p->log = &calls;
        return p;
    }
    std::vector<std::string> calls;
};

TEST_F(SelectionQueueTest, OutsideASelectionAChangeRunsAtOnce) {
    QueueProbe* a = Probe("A");
    bool ran = false;
    cam->QueueSelection([&] {
        ran = true;
        cam->Select(a->gameObject());
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(cam->GetSelectedTargetObject(), a->gameObject());
}

TEST_F(SelectionQueueTest, ChangesAskedForByReactionsWaitAndKeepTheirOrder) {
    QueueProbe* a = Probe("A");
    QueueProbe* b = Probe("B");
    QueueProbe* c = Probe("C");
    a->onSelected = [&](MCam* m) {
        // m is copied because the hook's parameter is gone by the time the queued change runs; b
        // is a local of the test and still alive then.
        m->QueueSelection([&, m] { m->Select(b->gameObject()); });
        m->QueueSelection([&] { calls.push_back("second"); });
        calls.push_back("A.done");
    };
    b->onSelected = [&](MCam* m) { m->QueueSelection([&, m] { m->Select(c->gameObject()); }); };
    cam->Select(a->gameObject());
    // A.done before A.unsel shows that both changes waited for A's hook to end. Selecting B runs
    // its hook, which queues C behind the change that writes "second", so that entry comes before
    // B.unsel and C.sel.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.sel", "A.done", "A.unsel", "B.sel", "second", "B.unsel", "C.sel"}));
    EXPECT_EQ(cam->GetSelectedTargetObject(), c->gameObject());
}

TEST_F(SelectionQueueTest, AChangeAskedForWhileUnselectingWaitsForTheUnselection) {
    QueueProbe* a = Probe("A");
    QueueProbe* b = Probe("B");
    cam->Select(a->gameObject());
    a->onUnselected = [&](MCam* m) { m->QueueSelection([&, m] { m->Select(b->gameObject()); }); };
    cam->UnSelect();
    // The queued change has run before UnSelect returns, and A.unsel appears once: selecting B
    // finds nothing left to unselect.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.sel", "A.unsel", "B.sel"}));
    EXPECT_EQ(cam->GetSelectedTargetObject(), b->gameObject());
}

TEST_F(SelectionQueueTest, ACameraDestroyedByAReactionDropsWhatWaited) {
    QueueProbe* a = Probe("A");
    bool ran = false;
    a->onSelected = [&](MCam* m) {
        m->QueueSelection([&] { ran = true; });
        eng::DestroyImmediate(camObject);
    };
    cam->Select(a->gameObject());
    // The camera is gone by now, so the check reads the test's own flag and not cam.
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace tomo::test
