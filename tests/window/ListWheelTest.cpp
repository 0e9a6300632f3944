// The wheel and drags over the main menu's cards, fed as the window reports them: the index of a
// card takes the wheel over its whole area while it can scroll, then hands it to the row; a
// sideways notch moves the row by a good part of a card; the hover band follows the line that
// scrolls under a still pointer; a drag on an index moves the index or the row, its way.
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
    void Button(Uint32 type, Vector2 p) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(p.x);
        e.button.y = 719 - static_cast<int>(p.y);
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

TEST_F(ListWheel, ANotchOverAnIndexThatFitsMovesTheRow) {
    SceneObject* card = row->FindChild("Card1");
    float pitch = Screen(card).xMin() - Screen(row->FindChild("Card0")).xMin();
    MoveTo(Screen(card->FindDescendant("IndexArea")).center());
    float before = Screen(card).xMin();
    Wheel(0, -1);
    Frames(2);
    EXPECT_LT(Screen(card).xMin(), before - pitch / 5);
}

// A drag from a line of the first card's index: sideways it moves the row, up it moves the
// index; the card under it is not pressed either way.
TEST_F(ListWheel, ADragOnAnIndexMovesTheIndexOrTheRowItsWay) {
    struct Case {
        Vector2 move;
        float rowMoved, lineMoved;  // on the screen, from the first step on, past the threshold
    } cases[] = {{{0, 100}, 0, 90}, {{-200, 0}, -180, 0}};
    SceneObject* card = row->FindChild("Card0");
    int clicks = 0;
    card->GetComponent<eng::Button>()->onClick.AddListener([&] { ++clicks; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move.x != 0 ? "sideways" : "up");
        Vector2 start = Screen(Line(3)).center();
        float rowAt = Screen(card).xMin(), lineAt = Screen(Line(3)).yMin();
        MoveTo(start);
        Button(SDL_MOUSEBUTTONDOWN, start);
        for (int step = 1; step <= 10; ++step) MoveTo(start + c.move * (static_cast<float>(step) / 10));
        Button(SDL_MOUSEBUTTONUP, start + c.move);
        Frames(2);
        EXPECT_NEAR(Screen(card).xMin() - rowAt, c.rowMoved, 2);
        EXPECT_NEAR(Screen(Line(3)).yMin() - lineAt, c.lineMoved, 2);
        EXPECT_EQ(clicks, 0);
    }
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
