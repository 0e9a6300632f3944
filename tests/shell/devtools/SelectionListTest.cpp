// The overlay's selection list: strips stacked in an area, presses and double presses, looks.
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/Overlay.h"
#include "engine/ui/layout/OverlayLayout.h"
#include "shell/devtools/GUILayoutx.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {

// Draws three planets as strings (or as contents) in an area at (10, 10).
class PlanetList : public eng::Behaviour, public eng::IOverlayDrawer {
    TOMO_COMPONENT(PlanetList)
    int selected = -1;
    // Chooses the overload that OnOverlay calls: plain strings, drawn as "List Item", or contents,
    // drawn with the "textarea" look.
    bool contents = false;
    std::vector<int> doubleClicked;
    // The selection is kept here, not in the list: the current index is passed in and the returned
    // one stored, so a press takes effect through this assignment. A double press is reported
    // separately, through the callback.
    void OnOverlay() override {
        eng::ui::OverlayLayout::BeginArea({10, 10, 200, 100});
        GUILayoutx::DoubleClick onDouble = [this](int i) { doubleClicked.push_back(i); };
        if (contents)
            selected = GUILayoutx::SelectionList(selected, std::vector<GUIContent>{{"Mercury", "", ""}, {"Venus", "", ""}, {"Earth", "", ""}},
                                                 onDouble);
        else
            selected = GUILayoutx::SelectionList(selected, std::vector<std::string>{"Mercury", "Venus", "Earth"},
                                                 onDouble);
        eng::ui::OverlayLayout::EndArea();
    }
};
TOMO_REGISTER(PlanetList, eng::Behaviour)

namespace {

using eng::ui::Overlay;
using eng::ui::OverlayEventType;

class SelectionList : public ShellTest {
protected:
    SelectionList() {
        // Item() turns its y around with a height of 600, so the two must change together.
        eng::ui::SetScreenSize({800, 600});
        list = eng::SceneObject::Create("List")->AddComponent<PlanetList>();
    }
    // Item i of the strings ("List Item" strips of 20 pixels) in pointer coordinates (y up).
    static eng::Vector2 Item(int i) { return {50, 600 - (10 + 20.0f * static_cast<float>(i) + 10)}; }
    // Sends the release whether or not the press was used, so that the next press starts from a
    // released button. The result tells whether the list took the press.
    bool Press(eng::Vector2 at) {
        bool used = Overlay::Dispatch(OverlayEventType::MouseDown, at);
        Overlay::Dispatch(OverlayEventType::MouseUp, at);
        return used;
    }
    PlanetList* list;
};

TEST_F(SelectionList, ItemsStackInTheAreaWithTheLookOfTheirKind) {
    // The pointer is outside the screen, so no item is hovered and the plain looks can be
    // compared.
    Overlay::Repaint({-1, -1});
    const auto& c = Overlay::commands();
    ASSERT_EQ(c.size(), 3u);
    const auto& item = eng::ui::OverlaySkin::Look("List Item");
    // The strips follow each other without a gap, at y = 10, 30 and 50, and take the full width of
    // the area.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c[static_cast<size_t>(i)].rect, eng::Rect(10, 10 + 20.0f * i, 200, 20));
    EXPECT_EQ(c[0].text, "Mercury");
    EXPECT_EQ(c[0].style.background, item.normal.background);
    list->contents = true;
    Overlay::Repaint({-1, -1});
    const auto& area = eng::ui::OverlaySkin::Look("textarea");
    ASSERT_EQ(Overlay::commands().size(), 3u);
    // Contents take their height from the "textarea" look instead of the 20 pixels of a list item.
    EXPECT_EQ(Overlay::commands()[1].rect.height, area.height);
}

TEST_F(SelectionList, APressSelectsADoublePressCallsBackAndBothAreUsed) {
    EXPECT_TRUE(Press(Item(1)));
    EXPECT_EQ(list->selected, 1);
    EXPECT_TRUE(list->doubleClicked.empty());
    EXPECT_TRUE(Press(Item(1)));  // soon after, in the same place
    // Two presses give one callback, with the index of the item; the first press alone gave none.
    EXPECT_EQ(list->doubleClicked, std::vector<int>{1});
    EXPECT_EQ(list->selected, 1);
    // y = 100 from the bottom is 500 from the top, far below the last strip, which ends at 70. The
    // press is not used and the selection stays as it was.
    EXPECT_FALSE(Press({50, 100}));  // below the items: the interface gets it
    EXPECT_EQ(list->selected, 1);
    Frames(30);  // half a second later a press is a single one again
    EXPECT_TRUE(Press(Item(2)));
    EXPECT_EQ(list->selected, 2);
    EXPECT_EQ(list->doubleClicked.size(), 1u);
}

TEST_F(SelectionList, TheSelectedItemIsActiveAndThePointedOneHovered) {
    const auto& item = eng::ui::OverlaySkin::Look("List Item");
    // Set directly, without a press: the look follows the index that is passed in.
    list->selected = 0;
    Overlay::Repaint(Item(2));
    auto c = Overlay::commands();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].style.background, item.active.background);
    EXPECT_EQ(c[1].style.background, item.normal.background);
    EXPECT_EQ(c[2].style.background, item.hover.background);
    // Item 0 is now both selected and under the pointer, so the two looks compete for it.
    Overlay::Repaint(Item(0));  // active wins over hover
    EXPECT_EQ(Overlay::commands()[0].style.background, item.active.background);
}

TEST_F(SelectionList, UnknownLooksFallBackToTheTextArea) {
    EXPECT_TRUE(eng::ui::OverlaySkin::HasLook("textarea"));
    EXPECT_FALSE(eng::ui::OverlaySkin::HasLook("Fancy"));
    // An unknown name gives a usable look and a warning, not a failure; HasLook is the way to tell
    // the two apart beforehand.
    EXPECT_EQ(eng::ui::OverlaySkin::Look("Fancy").name, "textarea");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Overlay look \"Fancy\" not found"));
}

}  // namespace
}  // namespace tomo::test
