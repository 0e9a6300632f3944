/*
 * Checks how the commands of older step objects are read from text and what they do to a scene.
 * The first tests call the word and number readers directly; the others build a command with Cmd,
 * run it through Execute and compare the state of the target or the log. The switching, light and
 * position tables make and destroy their objects for each case. The animation and message tables
 * keep one target, so they reset it or empty the probe's list between cases.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/scene3d/looks/Light.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "lessons/older/CommandWords.h"
#include "tests/lessons/older/OlderFixture.h"

namespace tomo::test {

namespace {

using older::Switch;

// Switch words are trimmed and compared without case. A word other than on or off counts as
// Toggle, so the misspelt "onn" flips the state, while blank text gives None.
TEST(OlderCommandWords, Words) {
    struct Case {
        const char* text;
        Switch expected;
    };
    const Case cases[] = {{"on", Switch::On},     {"On ", Switch::On},      {"\tOFF", Switch::Off},
                          {"toggle", Switch::Toggle}, {"onn", Switch::Toggle}, {"", Switch::None},
                          {"  ", Switch::None}};
    // The quotes in the failure text make blanks around a word visible.
    for (const auto& c : cases) EXPECT_EQ(older::ReadSwitch(c.text), c.expected) << '"' << c.text << '"';

    // A light mode is read as two parts, the group prefix and the operation, so " GroupAdd" gives
    // group with Add. An unknown word falls back to Set.
    EXPECT_TRUE(older::ReadLightMode(" GroupAdd").group);
    EXPECT_EQ(older::ReadLightMode(" GroupAdd").op, older::LightOp::Add);
    EXPECT_FALSE(older::ReadLightMode("minus").group);
    EXPECT_EQ(older::ReadLightMode("anything").op, older::LightOp::Set);
    // Axes count from 0, so Z is 2, and "Global" in the word selects world space.
    EXPECT_EQ(older::ReadPositionAxis("SetGlobalZ")->axis, 2);
    EXPECT_TRUE(older::ReadPositionAxis("SetGlobalZ")->world);
    // Only blanks around the word are forgiven; one inside it makes the word unknown, and the
    // result is empty.
    EXPECT_FALSE(older::ReadPositionAxis("set x"));
}

// Numbers read the same in every language: "0,5" is not a number, nor is an infinite one.
TEST(OlderCommandWords, NumbersAreInvariant) {
    EXPECT_EQ(older::ReadNumber("0.5"), 0.5f);
    EXPECT_EQ(older::ReadNumber(" -2 "), -2.0f);
    EXPECT_FALSE(older::ReadNumber("0,5"));
    // The value is too large for a float, and is refused rather than read as infinity.
    EXPECT_FALSE(older::ReadNumber("1e999"));
    EXPECT_FALSE(older::ReadNumber("nan"));
    EXPECT_FALSE(older::ReadNumber(""));
    EXPECT_EQ(older::ReadInteger("7"), 7);
    // The whole text has to be an integer; "7.5" is not cut down to 7.
    EXPECT_FALSE(older::ReadInteger("7.5"));
}

// Gives the command tests a suite name of their own, apart from the other users of the fixture.
class OlderCommandTest : public OlderTest {};

// The switching commands: each word against each starting state.
TEST_F(OlderCommandTest, SwitchTable) {
    struct Case {
        Op op;
        const char* word;
        bool startsOn;
        bool endsOn;
    };
    // A blank word is tried on ToggleActive from both starting states, since one alone could not
    // tell "does nothing" from "switches off" or "switches on".
    const Case cases[] = {
        {Op::ToggleActive, "on", false, true},      {Op::ToggleActive, "On ", false, true},
        {Op::ToggleActive, "off", true, false},     {Op::ToggleActive, "flip", true, false},
        {Op::ToggleActive, "flip", false, true},    {Op::ToggleActive, "", false, false},
        {Op::ToggleActive, "", true, true},         {Op::ToggleMesh, "ON", false, true},
        {Op::ToggleMesh, "off", true, false},       {Op::ToggleMesh, "x", true, false},
        {Op::ToggleMesh, "x", false, true},         {Op::ToggleMesh, "", false, false},
        {Op::ToggleComponent, "on", false, true},   {Op::ToggleComponent, " OFF", true, false},
        {Op::ToggleComponent, "x", true, false},    {Op::ToggleComponent, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumTypeName(static_cast<Op*>(nullptr))) + " " + std::to_string(int(c.op)) + " '" +
                     c.word + "' from " + (c.startsOn ? "on" : "off"));
        auto* root = Make("Root");
        auto* target = Make("Target", root);
        auto* child = Make("Child", target);
        auto* r1 = target->AddComponent<eng::MeshRenderer>();
        auto* r2 = child->AddComponent<eng::MeshRenderer>();
        auto* light = target->AddComponent<eng::Light>();
        // Reads back the state that the operation is meant to change. ToggleMesh counts as on only
        // with both renderers enabled, so a case that goes from off to on proves that the command
        // reaches the child as well.
        auto state = [&] {
            switch (c.op) {
            case Op::ToggleActive: return target->activeSelf();
            case Op::ToggleMesh: return r1->enabled() && r2->enabled();
            default: return light->enabled();
            }
        };
        // In the mesh and component cases the target stays active, so that only the renderers and
        // the light differ from case to case.
        if (c.op == Op::ToggleActive) target->SetActive(c.startsOn);
        r1->SetEnabled(c.startsOn), r2->SetEnabled(c.startsOn), light->SetEnabled(c.startsOn);
        // ToggleComponent takes the class name as its first input; the switch word is the second
        // input for all three operations.
        ObjectBehaviourAtribute cmd = Cmd(c.op, target, c.op == Op::ToggleComponent ? "Light" : "", c.word);
        // The command's condition is "Start" by default in Cmd, and it matches "start" because
        // case is ignored.
        cmd.Execute("start");
        EXPECT_EQ(state(), c.endsOn);
        // Takes the target and child along with the root, so the next case starts without them.
        eng::DestroyImmediate(root);
    }
}

// "Toggle" goes by whether the object shows: one switched on under a hidden parent stays on; the
// meshes of inactive children are left alone.
TEST_F(OlderCommandTest, ToggleGoesByTheHierarchy) {
    auto* parent = Make("Parent", nullptr, false);
    auto* target = Make("Target", parent, true);
    // The target's own flag is on, but it does not show under the hidden parent, so the flip
    // counts it as off and switches it on. Going by its own flag would have switched it off.
    Cmd(Op::ToggleActive, target, "", "flip").Execute("start");
    EXPECT_TRUE(target->activeSelf());

    auto* shown = Make("Shown");
    auto* hidden = Make("Hidden", shown, false);
    auto* rHidden = hidden->AddComponent<eng::MeshRenderer>();
    Cmd(Op::ToggleMesh, shown, "", "off").Execute("start");
    EXPECT_TRUE(rHidden->enabled());
}

TEST_F(OlderCommandTest, ConditionIgnoresCaseAndIsKeptLowerCase) {
    auto* target = Make("Target", nullptr, false);
    ObjectBehaviourAtribute cmd = Cmd(Op::ToggleActive, target, "", "on", "Start");
    // A phase that does not match runs nothing, yet the condition reads lower case afterwards.
    cmd.Execute("idle");
    EXPECT_FALSE(target->activeSelf());
    EXPECT_EQ(cmd.condition, "start");
    cmd.Execute("START");
    EXPECT_TRUE(target->activeSelf());
}

TEST_F(OlderCommandTest, PlayAnimationAtASpeed) {
    auto* target = Make("Planet");
    auto* animation = target->AddComponent<eng::Animation>();
    auto clip = std::make_shared<eng::AnimationClip>();
    // The length of 2 matters for the start position: normalized time 1 is the end of the clip and
    // 0 its beginning.
    clip->SetLength(2);
    clip->SetCurve("", "Transform", "localPosition.x", eng::AnimationCurve::Linear(0, 0, 2, 1));
    animation->AddClip(clip, "Orbit");
    struct Case {
        const char* speed;
        float normalizedTime;
        float expectedSpeed;
    };
    // A speed below 1 starts at the end (as books expect), 1 and above at the start.
    const Case cases[] = {{"0.5", 1, 0.5f}, {"1", 0, 1}, {"2", 0, 2}, {"-1", 1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // Without the stop, IsPlaying could still be true from the case before.
        animation->Stop();
        Cmd(Op::PlayAnimation, target, "Orbit", c.speed).Execute("start");
        eng::AnimationState* s = animation->GetState("Orbit");
        EXPECT_TRUE(animation->IsPlaying("Orbit"));
        EXPECT_FLOAT_EQ(s->normalizedTime(), c.normalizedTime);
        EXPECT_FLOAT_EQ(s->speed, c.expectedSpeed);
    }
    animation->Stop();
    Cmd(Op::PlayAnimation, target, "Orbit", "0,5").Execute("start");  // not a number: nothing
    EXPECT_FALSE(animation->isPlaying());
    Cmd(Op::PlayAnimation, target, "Orbit").Execute("start");  // no speed: played as it is
    EXPECT_TRUE(animation->IsPlaying("Orbit"));
    // The speed -1 was left by the last case of the table, which shows that a command without a
    // speed does not reset it. Reordering the cases changes this value.
    EXPECT_FLOAT_EQ(animation->GetState("Orbit")->speed, -1);
}

TEST_F(OlderCommandTest, Messages) {
    auto* target = Make("Target");
    target->AddComponent<OlderProbe>();
    auto* friendObject = Make("Friend");
    struct Case {
        Op op;
        const char* one;
        const char* two;
        const char* heard;  // "" for nothing
    };
    // The second input has to parse as the type the operation sends, otherwise no message goes
    // out: "3.5" is no integer and "0,5" no number. The six decimals in "0.500000" come from
    // std::to_string in the probe.
    const Case cases[] = {
        {Op::SendMessageSTR, "Ping", "", "Ping"},   {Op::SendMessageSTR, "Say", "hi", "Say hi"},
        {Op::SendMessageINT, "Count", " 3", "Count 3"}, {Op::SendMessageINT, "Count", "3.5", ""},
        {Op::SendMessageFLT, "Num", "0.5", "Num 0.500000"}, {Op::SendMessageFLT, "Num", "0,5", ""},
        {Op::SendMessageGO, "Meet", "", "Meet Friend"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.one) + " " + c.two);
        ObjectBehaviourAtribute cmd = Cmd(c.op, target, c.one, c.two);
        // Set for all the cases, but only SendMessageGO passes it on, as the argument of Meet.
        cmd.interactingObject = eng::Ref(friendObject);
        cmd.Execute("start");
        // Also empties the probe's list, so a case that expects silence cannot see the message of
        // the one before.
        auto heard = Heard();
        EXPECT_EQ(heard.empty() ? "" : heard.front(), c.heard);
    }
    // Text, number messages go only to an active target; a missing receiver is reported.
    target->SetActive(false);
    Cmd(Op::SendMessageSTR, target, "Ping").Execute("start");
    EXPECT_FALSE(log.Contains("has no receiver"));
    // An object message is attempted on the inactive target too. The probe does have a Meet
    // method, but it is not reached there, so the missing receiver is logged.
    Cmd(Op::SendMessageGO, target, "Meet").Execute("start");
    EXPECT_TRUE(log.Contains("has no receiver"));
    target->SetActive(true);
    log.Clear();
    Cmd(Op::SendMessageSTR, target, "Nobody").Execute("start");
    EXPECT_TRUE(log.Contains("Nobody has no receiver"));
}

// Group modes change the target's light and those of active children; the other modes change only
// the target's own. For example, "2" with GroupMultiply turns 2 and 3 into 4 and 6, while plain
// multiply gives 4 and leaves the child at 3. A blank or unknown mode sets the value, and a value
// that is no number changes nothing.
TEST_F(OlderCommandTest, LightTable) {
    struct Case {
        const char* value;
        const char* mode;
        float own;
        float child;
    };
    // Own light 2, an active child's light 3 and an inactive child's light 5.
    const Case cases[] = {
        {"4", "group", 4, 4},          {"2", "GroupMultiply", 4, 6}, {"1", "groupadd", 3, 4},
        {"1", "groupminus", 1, 2},     {"2", "multiply", 4, 3},      {"1", "add", 3, 3},
        {"1", "minus", 1, 3},          {"0.5", "", 0.5f, 3},         {"7", "nonsense", 7, 3},
        {"x", "group", 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + c.mode);
        auto* target = Make("Lamp");
        auto* own = target->AddComponent<eng::Light>();
        auto* child = Make("Child", target)->AddComponent<eng::Light>();
        auto* off = Make("Off", target, false)->AddComponent<eng::Light>();
        own->intensity = 2, child->intensity = 3, off->intensity = 5;
        Cmd(Op::ChangeLightValue, target, c.value, c.mode).Execute("start");
        EXPECT_FLOAT_EQ(own->intensity, c.own);
        EXPECT_FLOAT_EQ(child->intensity, c.child);
        // The light on the inactive child keeps its 5 in the group modes too.
        EXPECT_FLOAT_EQ(off->intensity, 5);
        eng::DestroyImmediate(target);
    }
}

// Global modes place the target in world space: with the parent at x = 10, "15" for setglobalx
// gives a local x of 5. The two other axes keep their values. Unlike a light mode, an unknown word
// such as "move" does nothing.
TEST_F(OlderCommandTest, PositionTable) {
    struct Case {
        const char* value;
        const char* mode;
        eng::Vector3 local;
    };
    // The parent stands at (10, 0, 0); the target at local (1, 2, 3).
    const Case cases[] = {
        {"5", "setx", {5, 2, 3}},       {"5", " SetY", {1, 5, 3}},    {"5", "setz", {1, 2, 5}},
        {"15", "setglobalx", {5, 2, 3}}, {"5", "setglobaly", {1, 5, 3}}, {"5", "move", {1, 2, 3}},
        {"five", "setx", {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + c.mode);
        auto* parent = Make("Parent");
        parent->transform()->SetPosition({10, 0, 0});
        auto* target = Make("Target", parent);
        target->transform()->SetLocalPosition({1, 2, 3});
        Cmd(Op::SetPosition, target, c.value, c.mode).Execute("start");
        eng::Vector3 p = target->transform()->localPosition();
        // Compared with a tolerance because the global modes pass through a conversion between
        // world and local space.
        EXPECT_NEAR(p.x, c.local.x, 1e-4f);
        EXPECT_NEAR(p.y, c.local.y, 1e-4f);
        EXPECT_NEAR(p.z, c.local.z, 1e-4f);
        eng::DestroyImmediate(parent);
    }
}

// Commands come from scene files: unknown operations, class names that are not behaviours and
// empty or hostile names do nothing.
TEST_F(OlderCommandTest, BadInputDoesNothing) {
    auto* target = Make("Target");
    auto* light = target->AddComponent<eng::Light>();
    // The numbers are cast straight to the enum, as a value outside its named operations. The
    // inputs would switch the light off if one were taken for ToggleComponent.
    for (int op : {-1, 10, 42}) Cmd(static_cast<Op>(op), target, "Light", "off").Execute("start");
    EXPECT_TRUE(light->enabled());
    // Transform and SceneObject are real engine classes but not behaviours, so knowing the name is
    // not enough for a class to be switched.
    for (const char* type : {"Transform", "SceneObject", "../Light", "", "NoSuchClass"})
        Cmd(Op::ToggleComponent, target, type, "off").Execute("start");
    EXPECT_TRUE(light->enabled());
    EXPECT_TRUE(log.Contains("no script class named \"NoSuchClass\""));
    // An empty method name is dropped before sending, so not even a missing receiver is logged.
    Cmd(Op::SendMessageSTR, target, "").Execute("start");
    Cmd(Op::SendMessageGO, target, "").Execute("start");
    Cmd(Op::ToggleActive, nullptr, "", "off").Execute("start");
    EXPECT_FALSE(log.Contains("has no receiver"));

    // Each record is bad in its own way: wrong value types with an unknown command name, a number
    // as the command, and a target that does not exist.
    const char* json = R"({"name": "Step - bad", "components": [{"type": "StepObjectBehavior", "Behaviours": [
        {"condition": 5, "command": "Explode", "inputOne": ["x"]},
        {"condition": "Start", "command": 77, "target": {"ref": "."}},
        {"condition": "Start", "command": "ToggleActive", "inputTwo": "off", "target": {"ref": "Nowhere"}}]}]})";
    eng::SceneObject* o = eng::Instantiate(eng::Template{"bad", eng::Json::parse(json)});
    ASSERT_TRUE(o);
    auto* step = o->GetComponent<StepObjectBehavior>();
    ASSERT_TRUE(step);
    // Bad records are kept in the list rather than dropped, so they have to be harmless when the
    // step runs.
    EXPECT_EQ(step->Behaviours.size(), 3u);
    step->Open();
    // Gives the opened step many frames in which a bad record could still act.
    Frames(200);
    EXPECT_TRUE(o->activeSelf());
}

}  // namespace
}  // namespace tomo::test
