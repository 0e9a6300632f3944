// The wheel over the main menu's cards, fed as the window reports it: the index of a card takes
// the wheel over its whole area, a sideways notch moves the row by a good part of a card, and
// the hover band follows the line that scrolls under a still pointer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scenes/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/window/Events.h"
#include "panels/widgets/scroll/UIGridCellSizeController.h"
#include "shell/scenes/QorResources.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

using eng::RectTransform;
using eng::SceneObject;
using eng::Vector2;

RectTransform* Rt(SceneObject* o) { return static_cast<RectTransform*>(o->transform()); }

// The sample book's menu with six cards; the first card's index holds thirty lines.
class ListWheel : public eng::test::EngineTest {
protected:
    ListWheel() {
        eng::Screen::SetSize(1280, 720);
        map.SetSize(1280, 720, 1280, 720);
        eng::Resources::SetRoot(eng::test::SourceDir() / "books/sample/resources");
        SceneObject* canvas = eng::Instantiate(*QorResources::LoadTemplate("Style-Default/OverlayCanvas"));
        SceneObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        menu = eng::Instantiate(*QorResources::LoadTemplate("Style-Default/MainSceneSelector"), canvas);
        row = menu->FindDescendant("Content");
        row->GetComponent<UIGridCellSizeController>()->gridElementRef = Rt(menu->FindDescendant("ManyPanelRefSize"));
        SceneObject* prefab = menu->FindDescendant("ScenePrefab");
        for (int i = 0; i < 6; ++i) {
            SceneObject* card = eng::Instantiate(prefab, row, false);
            card->name = "Card" + std::to_string(i);
            card->SetActive(true);
        }
        index = row->FindChild("Card0")->FindDescendant("IndexContentHolder");
        for (int i = 0; i < 30; ++i) AddLine(i);
        Frames(3);
    }
    // A line as tall as the book's index lines, lit while the pointer is over it as theirs are.
    void AddLine(int i) {
        SceneObject* line = SceneObject::Create("Line" + std::to_string(i), index, &eng::TypeOf<RectTransform>());
        line->AddComponent<eng::Image>();
        line->AddComponent<eng::LayoutElement>()->preferredHeight_ = 40;
        line->AddComponent<eng::Selectable>();
    }
    // The lit lines.
    std::string Hovered() const {
        std::string lit;
        for (int i = 0; i < 30; ++i)
            if (Line(i)->GetComponent<eng::Selectable>()->currentState() == eng::Selectable::State::Highlighted)
                lit += Line(i)->name;
        return lit;
    }
    static eng::Rect Screen(SceneObject* o) {
        auto c = Rt(o)->GetWorldCorners();
        return eng::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    }
    SceneObject* Line(int i) const { return index->FindChild("Line" + std::to_string(i)); }

    // SDL reports window points from the top-left corner.
    void MoveTo(Vector2 p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(p.x);
        e.motion.y = 719 - static_cast<int>(p.y);
        Pump(e);
    }
    void Wheel(float x, float y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.x = static_cast<Sint32>(x);
        e.wheel.y = static_cast<Sint32>(y);
        e.wheel.preciseX = x;
        e.wheel.preciseY = y;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        Pump(e);
    }
    void Pump(const SDL_Event& e) {
        map.Handle(e);
        map.EndFrame();
        Frames(1);
    }

    eng::window::EventMapper map;
    SceneObject* menu = nullptr;
    SceneObject* row = nullptr;
    SceneObject* index = nullptr;
};

TEST_F(ListWheel, ANotchOverTheGapBetweenTwoLinesScrollsTheIndexNotTheCards) {
    eng::Rect upper = Screen(Line(1)), lower = Screen(Line(2));
    float gap = std::ceil(lower.yMax() + 0.01f);
    ASSERT_LT(gap, upper.yMin());
    MoveTo({upper.center().x, gap});
    ASSERT_EQ(Hovered(), "");  // between the lines
    Vector2 indexAt = Rt(index)->anchoredPosition(), rowAt = Rt(row)->anchoredPosition();
    Wheel(0, -1);
    Frames(2);
    EXPECT_GT(Rt(index)->anchoredPosition().y, indexAt.y + 10);
    EXPECT_EQ(Rt(row)->anchoredPosition(), rowAt);
}

TEST_F(ListWheel, OneSidewaysNotchMovesTheRowByAGoodPartOfACard) {
    SceneObject* card = row->FindChild("Card1");
    float pitch = Screen(card).xMin() - Screen(row->FindChild("Card0")).xMin();
    MoveTo(Screen(card->FindChild("Title")).center());
    float before = Screen(card).xMin();
    Wheel(1, 0);
    Frames(2);
    float moved = before - Screen(card).xMin();
    EXPECT_GE(moved, pitch / 5) << "card pitch " << pitch << " px";
    EXPECT_LE(moved, pitch / 2);
}

TEST_F(ListWheel, TheHoverBandFollowsTheLineThatScrollsUnderAStillPointer) {
    MoveTo(Screen(Line(3)).center());
    ASSERT_EQ(Hovered(), "Line3");
    Wheel(0, -1);
    Frames(2);
    Vector2 pointer = eng::EventSystem::current()->mousePosition();
    std::string under;
    for (int i = 0; i < 30; ++i)
        if (Screen(Line(i)).Contains(pointer)) under = Line(i)->name;
    ASSERT_NE(under, "Line3");  // the notch moved another line under the pointer
    EXPECT_EQ(Hovered(), under);
}

}  // namespace
}  // namespace tomo::test
