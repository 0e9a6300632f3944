/*
 * Checks components that switch other objects on and off, reorder them or follow another object's
 * visibility. Most tests build objects with a known activity, configure the component on an
 * inactive host, wake the host and compare the activities again. Some components act as soon as
 * they wake and others on the next frame, so the place of Frames() in a test is part of what it
 * checks. Tables of cases start a new engine for each row, and all objects are created again after
 * that.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/switches/AutoToggleMeshActivity.h"
#include "objects/switches/ModuleSwitch.h"
#include "objects/switches/ObjectPlataformSwitch.h"
#include "objects/switches/SceneTweaks.h"
#include "objects/switches/SwitchState.h"
#include "tests/objects/switches/SwitchFixture.h"

namespace tomo::test {
namespace {

class SwitchGroups : public SwitchTest {
protected:
    // Objects whose activity follows the pattern ("1010").
    std::vector<eng::SceneObject*> Pattern(const std::string& pattern) {
        // Character i sets the activity of object i, so the string from Activity() can be compared
        // with a pattern position by position.
        std::vector<eng::SceneObject*> objects;
        for (size_t i = 0; i < pattern.size(); ++i) objects.push_back(Obj("m" + std::to_string(i), pattern[i] == '1'));
        return objects;
    }
    // Turns plain pointers into the list type that the components hold, in the same order.
    static ObjectList Refs(const std::vector<eng::SceneObject*>& objects) { return {objects.begin(), objects.end()}; }
};

// From 1010, ToggleOn leaves just the given module on, while turnOn, turnOff and Toggle touch one
// and keep the rest. An index outside the list, such as 4, -1 or 7, changes nothing.
TEST_F(SwitchGroups, ModuleSwitchOperations) {
    struct Case {
        const char* name;
        std::function<void(ModuleSwitch&)> op;
        const char* expected;
    } cases[] = {
        {"ToggleOn(2)", [](ModuleSwitch& m) { m.ToggleOn(2); }, "0010"},
        {"ToggleOn(4)", [](ModuleSwitch& m) { m.ToggleOn(4); }, "1010"},
        {"turnOn(1)", [](ModuleSwitch& m) { m.turnOn(1); }, "1110"},
        {"turnOff(0)", [](ModuleSwitch& m) { m.turnOff(0); }, "0010"},
        {"turnOff(-1)", [](ModuleSwitch& m) { m.turnOff(-1); }, "1010"},
        {"Toggle(3)", [](ModuleSwitch& m) { m.Toggle(3); }, "1011"},
        {"Toggle(7)", [](ModuleSwitch& m) { m.Toggle(7); }, "1010"},
        {"ToggleAll", [](ModuleSwitch& m) { m.ToggleAll(); }, "0101"},
        {"turnAllOn", [](ModuleSwitch& m) { m.turnAllOn(); }, "1111"},
        {"turnAllOff", [](ModuleSwitch& m) { m.turnAllOff(); }, "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the objects are made, as they belong to the engine of their own case.
        NewEngine();
        auto modules = Pattern("1010");
        auto* m = Dormant<ModuleSwitch>();
        // Otherwise the first frame would clear the pattern to 0000 before the operation runs.
        m->turnOffAtStart = false;
        m->Modules = Refs(modules);
        m->gameObject()->SetActive(true);
        Frames(1);
        c.op(*m);
        EXPECT_EQ(Activity(modules), c.expected);
    }
}

TEST_F(SwitchGroups, ModuleSwitchTurnsEverythingOffAtStart) {
    auto modules = Pattern("1101");
    auto* m = Dormant<ModuleSwitch>();
    m->Modules = Refs(modules);
    m->Modules.emplace_back();  // an empty slot is skipped
    m->gameObject()->SetActive(true);
    // Waking alone changes nothing; the modules go off in the first frame.
    EXPECT_EQ(Activity(modules), "1101");
    Frames(1);
    EXPECT_EQ(Activity(modules), "0000");
    // The call by name must reach the same method with its number, leaving just module 1 on.
    m->gameObject()->SendMessage("ToggleOn", 1);
    EXPECT_EQ(Activity(modules), "0100");
}

TEST_F(SwitchGroups, SwitchStateStartsOffAndTogglesEachObject) {
    auto objects = Pattern("110");
    auto* s = Dormant<SwitchState>();
    s->objs = Refs(objects);
    s->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(Activity(objects), "110");  // startOff is false by default
    s->Toggle();
    // Each object flips from its own state, so a mixed group stays mixed: 110 becomes 001 and not
    // 000 or 111.
    EXPECT_EQ(Activity(objects), "001");
    s->TurnOn();
    EXPECT_EQ(Activity(objects), "111");

    NewEngine();
    // Both variables are filled again, since the earlier objects went with the old engine.
    objects = Pattern("101");
    s = Dormant<SwitchState>();
    s->objs = Refs(objects);
    s->startOff = true;
    s->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(Activity(objects), "000");
}

TEST_F(SwitchGroups, ActivateOrDeactivateOnAwakeHidesLast) {
    auto objects = Pattern("010");
    auto* a = Dormant<ActivateOrDeactivateOnAwake>();
    a->toActivate = {objects[0], objects[1]};
    // Object 1 is in both lists and ends up off, so activation comes first and deactivation last.
    // No frame is run: the work is done on waking.
    a->toDeactivate = {objects[1], objects[2]};
    a->gameObject()->SetActive(true);
    EXPECT_EQ(Activity(objects), "100");
}

TEST_F(SwitchGroups, AutoToggleMeshShowsTheOppositeOfTheHighlight) {
    eng::SceneObject* mesh = Obj("Mesh");
    eng::SceneObject* holder = Obj("Holder");
    // The highlight sits under a holder so that it can be hidden while its own active flag stays
    // true.
    eng::SceneObject* highlight = Obj("Highlight", true, holder);
    auto* t = Dormant<AutoToggleMeshActivity>();
    t->meshObject = mesh;
    t->highlightObject = highlight;
    t->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_FALSE(mesh->activeSelf());
    holder->SetActive(false);  // activity in the hierarchy counts
    Frames(1);
    EXPECT_TRUE(mesh->activeSelf());
    // The highlight stays hidden here, so the mesh keeps the state set by hand instead of being
    // forced on again in the next frames.
    mesh->SetActive(false);  // only changes of the highlight move the mesh
    Frames(2);
    EXPECT_FALSE(mesh->activeSelf());
}

TEST_F(SwitchGroups, AMisconfiguredAutoToggleLogsOncePerSpell) {
    // LogLines() searches for this text as it stands, so it must match the wording the component
    // logs.
    const char* message = "Atribua uma mesh highlight e uma mesh para este objeto";
    eng::SceneObject* mesh = Obj("Mesh");
    auto* t = Dormant<AutoToggleMeshActivity>();
    t->meshObject = mesh;
    t->gameObject()->SetActive(true);
    // Ten frames without a highlight give one message, and the mesh is left as it was.
    Frames(10);
    EXPECT_EQ(LogLines(message), 1);
    EXPECT_TRUE(mesh->activeSelf());
    eng::SceneObject* highlight = Obj("Highlight");
    t->highlightObject = highlight;
    Frames(1);
    EXPECT_FALSE(mesh->activeSelf());
    // Losing the highlight starts a second spell. Five more frames add one line, for a total of 2.
    eng::DestroyImmediate(highlight);
    Frames(5);
    EXPECT_EQ(LogLines(message), 2);
}

TEST_F(SwitchGroups, PlataformSwitchShowsTheObjectForTheDevice) {
    struct Case {
        const char* platform;
        bool android;
    } cases[] = {{"Android", true}, {"IPhonePlayer", true}, {"LinuxPlayer", false}, {"WindowsPlayer", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        NewEngine();
        // Set before the switch wakes, because the choice is made at that moment and no frame
        // follows.
        eng::SystemInfo::platform() = c.platform;
        // Both objects start in the state opposite to the expected one, so the switch has to
        // change both to pass.
        eng::SceneObject* pc = Obj("PC", c.android);
        eng::SceneObject* android = Obj("Android", !c.android);
        auto* s = Dormant<ObjectPlataformSwitch>();
        s->mode = ObjectPlataformSwitch::Mode::PC;  // the device decides, not the mode
        s->forPC = pc;
        s->forAndroid = android;
        s->gameObject()->SetActive(true);
        EXPECT_EQ(android->activeSelf(), c.android);
        EXPECT_EQ(pc->activeSelf(), !c.android);
    }
}

// The slot for the PC stays empty and must be tolerated. On a Linux player the Android object is
// hidden although nothing replaces it.
TEST_F(SwitchGroups, PlataformSwitchWithOneObjectSetShowsOrHidesIt) {
    eng::SystemInfo::platform() = "LinuxPlayer";
    eng::SceneObject* android = Obj("Android");
    auto* s = Dormant<ObjectPlataformSwitch>();
    s->forAndroid = android;
    s->gameObject()->SetActive(true);
    EXPECT_FALSE(android->activeSelf());
}

TEST_F(SwitchGroups, MoveSiblingOnEnablePlacesTheObject) {
    struct Case {
        int position;
        bool setAsLast;
        int index;
    } cases[] = {{-1, false, 3}, {0, true, 3}, {0, false, 0}, {2, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " " << c.setAsLast);
        NewEngine();
        eng::SceneObject* parent = Obj("Parent");
        Obj("c0", true, parent);
        // Starts second of four, at index 1, which no case expects, so each row proves a move.
        // Position -1 means last, and setAsLast wins over position 0.
        eng::SceneObject* moved = Obj("Moved", false, parent);
        Obj("c2", true, parent);
        Obj("c3", true, parent);
        auto* m = moved->AddComponent<MoveSiblingOnEnable>();
        m->position = c.position;
        m->setAsLast = c.setAsLast;
        moved->SetActive(true);
        EXPECT_EQ(moved->GetSiblingIndex(), c.index);
    }
}

TEST_F(SwitchGroups, RendererFollowsItsParentsRenderer) {
    eng::SceneObject* parent = Obj("Parent");
    auto* parents = parent->AddComponent<eng::MeshRenderer>();
    eng::SceneObject* child = Obj("Child", true, parent);
    auto* own = child->AddComponent<eng::MeshRenderer>();
    child->AddComponent<RendererLookAtParent>();
    // Just the parent's renderer is changed; the child has to pick up the new state in the next
    // frame, in both directions.
    parents->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(own->enabled());
    parents->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(own->enabled());
}

}  // namespace
}  // namespace tomo::test
