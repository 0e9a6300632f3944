#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Text.h"
#include "panels/menus/ContextMenuManager.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {
namespace {

class ContextMenuTest : public ShellTest {
protected:
    ContextMenuTest() {
        Resource("Style-Default/OverlayCanvas.tpl.json", R"({"name": "OverlayCanvas", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, {"type": "GraphicRaycaster"}]})");
        owner = eng::SceneObject::Create("Owner");
        Make("A", {{"a0", "First"}, {"a1", "Second"}});
        Make("B", {{"b0", "Only"}});
    }
    void Make(const std::string& id, const std::vector<ToggleMenuButtonSpec>& specs) {
        ContextMenuManager::CreateToggleGroup(id, specs, [this, id](const std::string& b) { clicks.push_back(id + ":" + b); },
                                              owner);
    }
    ContextMenuManager& M() { return *ContextMenuManager::Existing(); }
    bool Visible(const std::string& id) { return M().Menu(id)->activeSelf(); }
    eng::Toggle* Button(const std::string& id, const std::string& b) {
        return M().Menu(id)->FindDescendant(b)->GetComponent<eng::Toggle>();
    }

    eng::SceneObject* owner = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ContextMenuTest, AMenuIsMadeOnceHiddenWithItsButtonsInOrder) {
    eng::SceneObject* a = M().Menu("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "ContextMenu_A");
    EXPECT_EQ(a->parent()->name, "OverlayCanvas");
    EXPECT_FALSE(Visible("A"));
    Make("A", {{"x", "Other"}});
    ASSERT_EQ(a->children().size(), 2u);
    EXPECT_EQ(a->children()[0]->name, "a0");
    EXPECT_EQ(a->children()[1]->GetComponentInChildren<eng::Text>(true)->text, "Second");
    EXPECT_EQ(M().Menu("x"), nullptr);
}

TEST_F(ContextMenuTest, OneMenuShowsAtATimeAndMarksOnlyWhileShown) {
    ContextMenuManager::ShowToggleGroup("A", "a1");
    EXPECT_TRUE(Visible("A"));
    EXPECT_EQ(M().MarkedButton("A"), "a1");
    ContextMenuManager::ShowToggleGroup("B", "b0");
    EXPECT_FALSE(Visible("A"));
    EXPECT_TRUE(Visible("B"));
    ContextMenuManager::ResetToggleGroup("A", "a0");  // not shown: no change
    EXPECT_EQ(M().MarkedButton("A"), "a1");
    ContextMenuManager::HideMenu("A");  // not shown: no change
    EXPECT_TRUE(Visible("B"));
    ContextMenuManager::ResetToggleGroup("B", "none");
    EXPECT_EQ(M().MarkedButton("B"), "");
    ContextMenuManager::HideMenu("B");
    EXPECT_FALSE(Visible("B"));
    EXPECT_EQ(M().shownMenu, "");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ContextMenuTest, AnUnknownMenuIsAnErrorAndChangesNothing) {
    ContextMenuManager::ShowToggleGroup("A", "a0");
    ContextMenuManager::ShowToggleGroup("Z", "z0");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Tried to show a context menu that was not created: Z"));
    ContextMenuManager::ResetToggleGroup("Z", "z0");
    EXPECT_EQ(M().shownMenu, "A");
    EXPECT_TRUE(Visible("A"));
}

TEST_F(ContextMenuTest, APressMarksItsButtonAndTellsTheListenerUntilTheOwnerGoes) {
    ContextMenuManager::ShowToggleGroup("A", "a0");
    Button("A", "a1")->SetIsOn(true);  // what a pointer click does to the toggle
    EXPECT_EQ(clicks, (std::vector<std::string>{"A:a1"}));
    EXPECT_EQ(M().MarkedButton("A"), "a1");
    Button("A", "a1")->SetIsOn(false);  // pressing the marked button keeps it marked
    EXPECT_EQ(M().MarkedButton("A"), "a1");
    EXPECT_EQ(clicks.size(), 2u);
    eng::DestroyImmediate(owner);
    M().Click("A", "a0");
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(M().MarkedButton("A"), "a0");
}

TEST_F(ContextMenuTest, APointerClickOnAButtonReachesTheListener) {
    eng::ui::SetScreenSize({800, 600}, 96);
    auto* events = eng::SceneObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    ContextMenuManager::ShowToggleGroup("A", "a0");
    eng::Canvas::ForceUpdateCanvases();
    auto corners = eng::RectTransform::Of(M().Menu("A")->FindDescendant("a1"))->GetWorldCorners();
    eng::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    events->Click({centre.x, centre.y});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A:a1"}));
    EXPECT_EQ(M().MarkedButton("A"), "a1");
}

TEST_F(ContextMenuTest, HidingWithoutAManagerDoesNothing) {
    NewEngine();
    ContextMenuManager::HideMenu("A");
    EXPECT_EQ(ContextMenuManager::Existing(), nullptr);
}

}  // namespace
}  // namespace tomo::test
