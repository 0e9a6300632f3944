#include <gtest/gtest.h>

#include "engine/core/SceneLoader.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestSupport.h"

namespace eng::test {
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
    EXPECT_EQ(Journal(), (Lines{"leaf.Ping", "mid.Ping", "mid2.Ping", "root.Ping"}));
    Journal().clear();
    root->BroadcastMessage("Ping");
    EXPECT_EQ(Journal(), (Lines{"root.Ping", "mid.Ping", "mid2.Ping", "leaf.Ping"}));
    Journal().clear();
    mid->FindChild("Off")->SendMessage("Ping", {}, false);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Messages, MissingReceiverIsAnErrorOnlyWhenRequired) {
    mid->SendMessage("Nobody", {}, false);
    EXPECT_EQ(log.entries().size(), 0u);
    mid->SendMessage("Nobody");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage Nobody has no receiver!"));
}

TEST_F(Messages, ArgumentsConvertOrAreRefusedWithAReason) {
    struct Case {
        const char* method;
        Value arg;
        const char* journal;  // empty when the call must fail
    };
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
    EXPECT_EQ(Journal().front(), "mid.SelfDestruct");
    EXPECT_EQ(root->FindChild("Mid"), nullptr);
}

TEST_F(Messages, OnlyRegisteredMethodsAreReachable) {
    mid->SendMessage("Note", Value("x"), true);  // a public method, but not registered
    EXPECT_TRUE(Journal().empty());
}

}  // namespace
}  // namespace eng::test
