/*
 * Checks the hook installed with MessageTrace::Set, which is told the receiving object, the method
 * and the argument. The fixture builds a small tree of Probe components, and the tests compare the
 * lines the hook writes to trace with the Journal the receivers fill themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/MessageTrace.h"
#include "engine/core/scenes/SceneLoader.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestSupport.h"

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

class MessageTraceTest : public EngineTest {
protected:
    MessageTraceTest() {
        root = Instantiate(Template{"t", Json::parse(R"({"name": "Root", "components": [{"type": "Probe", "label": "root"}],
            "children": [{"name": "Bare"},
                         {"name": "Mid", "components": [{"type": "Probe", "label": "mid"}, {"type": "Probe", "label": "mid2"}]}]})")});
        mid = root->FindChild("Mid");
        // Drops what the probes noted while the tree was made, so that the tests count message
        // calls alone.
        Journal().clear();
    }
    void Record() {
        MessageTrace::Set([this](const SceneObject& to, Name method, const Value& arg) {
            trace.push_back(to.Path() + " " + method.str() + (arg.isNone() ? "" : " " + arg.ToString()));
        });
    }
    SceneObject* root = nullptr;
    SceneObject* mid = nullptr;
    Lines trace;
};

TEST_F(MessageTraceTest, ReportsEachObjectThatReceivesOnceWithItsArgument) {
    Record();
    mid->SendMessage("TakeFloat", 0.5f);
    mid->SendMessageUpwards("Ping");
    root->BroadcastMessage("Ping");
    root->FindChild("Bare")->SendMessage("Ping", {}, false);  // no receiver: not delivered
    // Mid holds two probes yet gives one line per message, since the trace is per object.
    EXPECT_EQ(trace, (Lines{"Root/Mid TakeFloat 0.5", "Root/Mid Ping", "Root Ping", "Root Ping", "Root/Mid Ping"}));
    // TakeFloat runs 2 probes, the upwards Ping 3 (mid, mid2, root) and the broadcast 3, which
    // makes 8.
    EXPECT_EQ(Journal().size(), 8u);  // the receivers all ran
}

TEST_F(MessageTraceTest, NestedSendsAreReportedAfterTheirCauseAndOffStopsReports) {
    // A receiver that sends again while the object is dispatching (the private receiver list).
    auto* p = mid->GetComponent<Probe>();
    Record();
    EXPECT_TRUE(MessageTrace::active());
    MessageTrace::Set([&](const SceneObject& to, Name method, const Value&) {
        trace.push_back(to.name + " " + method.str());
        // The nested send finishes before the receivers of Tick run, so the journal has both Tock
        // entries first, while trace, written before the send, has Tick first. Testing the name
        // stops the hook from sending again for Tock.
        if (method == Name("Tick")) p->SendMessage("Tock");
    });
    mid->SendMessage("Tick");
    EXPECT_EQ(trace, (Lines{"Mid Tick", "Mid Tock"}));
    EXPECT_EQ(Journal(), (Lines{"mid.Tock", "mid2.Tock", "mid.Tick", "mid2.Tick"}));
    MessageTrace::Set(nullptr);
    EXPECT_FALSE(MessageTrace::active());
    mid->SendMessage("Ping");
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(MessageTraceTest, AFreshEngineHasNoTrace) {
    EXPECT_FALSE(MessageTrace::active());
    MessageTrace::Set(nullptr);  // clearing an absent trace creates nothing
    EXPECT_EQ(Engine::Get().FindSubsystem<MessageTrace>(), nullptr);
}

}  // namespace
}  // namespace eng::test
