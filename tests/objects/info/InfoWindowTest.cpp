// The scene's information window: one panel's widgets at a time, the previous panel told once.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "objects/info/MOInfoWindowManager.h"
#include "shell/interface/CanvasManager.h"
#include "tests/objects/info/InfoFixture.h"

namespace tomo::test {
namespace {

using Listener = MOInfoWindowManager::HideWindowListener;
using Rects = std::vector<eng::Ref<eng::RectTransform>>;

class InfoWindowTest : public InfoTest {
protected:
    // A panel stand-in: its widgets and a count of the times it was told it was hidden.
    struct Panel {
        eng::SceneObject* owner;
        Rects widgets;
        int hidden = 0;
    };
    // Makes an owner and parentless widgets named after it with a running number, "A0" and "A1"
    // for two. The widgets are separate from the owner, so destroying the owner leaves them alive.
    Panel MakePanel(const std::string& name, int widgetCount) {
        Panel p{eng::SceneObject::Create(name), {}};
        for (int i = 0; i < widgetCount; ++i) {
            auto* w = eng::SceneObject::Create(name + std::to_string(i), nullptr, &eng::TypeOf<eng::RectTransform>());
            p.widgets.emplace_back(eng::RectTransform::Of(w));
        }
        return p;
    }
    // Each call makes a new listener, but with the same owner id and the same kind "panel", by
    // which the manager recognises the panel again. The callback holds a reference to p, so the
    // Panel must stay in place for as long as the manager may call it.
    static Listener ListenerOf(Panel& p) { return {p.owner->id(), "panel", [&p] { ++p.hidden; }}; }
    // A null title becomes an absent one, which keeps the title already on display.
    static void Show(Panel& p, const char* title = nullptr) {
        MOInfoWindowManager::ShowInfo(p.owner->name, title ? std::optional<std::string>(title) : std::nullopt,
                                      p.widgets, ListenerOf(p));
    }
    // Asks for the state in the hierarchy, so the window and the holder must be active too, not
    // only the widgets. The references are used unchecked, so this is not for destroyed widgets.
    static bool Shown(const Panel& p) {
        for (const auto& w : p.widgets)
            if (!w.get()->gameObject()->activeInHierarchy()) return false;
        return true;
    }
    static bool InHolder(const Panel& p) {
        eng::SceneObject* holder = MOInfoWindowManager::Instance()->contentHolder()->gameObject();
        for (const auto& w : p.widgets)
            if (w.get()->gameObject()->parent() != holder) return false;
        return true;
    }
    static eng::SceneObject* Window() { return MOInfoWindowManager::Instance()->window(); }
};

// Asking for the instance is enough to build the window, which starts hidden and with an empty
// current id.
TEST_F(InfoWindowTest, BuildsTheHiddenWindowOnTheOverlayCanvas) {
    MOInfoWindowManager* m = MOInfoWindowManager::Instance();
    ASSERT_NE(m->window(), nullptr);
    EXPECT_EQ(m->gameObject()->name, "MOInfoWindowManager");
    EXPECT_EQ(m->window()->name, "MOInfoWindow");
    EXPECT_EQ(m->window()->parent(), CanvasManager::GetOverlayCanvasGO());
    EXPECT_FALSE(m->window()->activeSelf());
    ASSERT_NE(m->titleText.get(), nullptr);
    EXPECT_EQ(m->titleText.get()->gameObject()->name, "TitleText");
    EXPECT_EQ(m->contentHolder()->gameObject()->name, "ContentHolder");
    EXPECT_EQ(MOInfoWindowManager::GetCurrWindowID(), "");
}

TEST_F(InfoWindowTest, HidingWithoutAManagerMakesNone) {
    MOInfoWindowManager::HideWindow();
    // The search by name leaves the scene as it is, while Instance() would make the manager.
    EXPECT_EQ(eng::SceneObject::FindIncludingInactive("MOInfoWindowManager"), nullptr);
}

TEST_F(InfoWindowTest, AnotherPanelHidesThePreviousOneWhoseWidgetsStayInTheHolder) {
    Panel a = MakePanel("A", 2), b = MakePanel("B", 1);
    Show(a, "Title A");
    EXPECT_TRUE(Window()->activeSelf());
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(InHolder(a));
    EXPECT_EQ(MOInfoWindowManager::GetCurrWindowID(), "A");
    EXPECT_EQ(MOInfoWindowManager::Instance()->titleText.get()->text, "Title A");

    Show(b);
    EXPECT_EQ(a.hidden, 1);
    EXPECT_EQ(b.hidden, 0);
    EXPECT_FALSE(Shown(a));
    // Hidden widgets are switched off but not taken out of the holder.
    EXPECT_TRUE(InHolder(a));
    EXPECT_TRUE(Shown(b));
    EXPECT_EQ(MOInfoWindowManager::GetCurrWindowID(), "B");
    EXPECT_EQ(MOInfoWindowManager::Instance()->titleText.get()->text, "Title A") << "no title keeps the current one";

    Show(a, "Title A");
    EXPECT_EQ(b.hidden, 1);
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(Shown(b));
    // Two widgets of A and one of B: showing A a second time adds nothing.
    EXPECT_EQ(MOInfoWindowManager::Instance()->contentHolder()->gameObject()->childCount(), 3u);
}

TEST_F(InfoWindowTest, APanelShownAgainIsNotToldItWasHidden) {
    Panel a = MakePanel("A", 1);
    Show(a);
    a.widgets.push_back(MakePanel("extra", 1).widgets[0]);
    Show(a);  // a new listener of the same owner and kind
    EXPECT_EQ(a.hidden, 0);
    EXPECT_TRUE(Window()->activeSelf());
    EXPECT_TRUE(Shown(a));

    // The same owner with another kind of listener is another reaction: it is told.
    MOInfoWindowManager::ShowInfo("A", std::nullopt, a.widgets, {a.owner->id(), "other", [] {}});
    // The owner is the same but the kind "other" is not, so the earlier listener is replaced and
    // called once.
    EXPECT_EQ(a.hidden, 1);
}

TEST_F(InfoWindowTest, TheCloseButtonHidesTheWindowAndTellsThePanelOnce) {
    Panel a = MakePanel("A", 2);
    Show(a);
    auto* close = Window()->FindDescendant("CloseBtn")->GetComponent<eng::Button>();
    close->Press();
    EXPECT_FALSE(Window()->activeSelf());
    EXPECT_EQ(a.hidden, 1);
    EXPECT_EQ(MOInfoWindowManager::GetCurrWindowID(), "");
    for (eng::SceneObject* child : MOInfoWindowManager::Instance()->contentHolder()->gameObject()->children())
        EXPECT_FALSE(child->activeSelf());
    // The listener was dropped with the first hiding, so hiding again does not call it a second
    // time.
    MOInfoWindowManager::HideWindow();
    EXPECT_EQ(a.hidden, 1);
}

// The manager still holds a listener whose owner is gone when B takes the window, and it must skip
// that call. The callback itself would still work here, as the Panel struct is alive, so the count
// would reveal a call.
TEST_F(InfoWindowTest, ADestroyedPanelIsNotCalled) {
    Panel a = MakePanel("A", 1), b = MakePanel("B", 1);
    Show(a);
    eng::DestroyImmediate(a.owner);
    eng::DestroyImmediate(a.widgets[0].get()->gameObject());
    Show(b);
    EXPECT_EQ(a.hidden, 0);
    EXPECT_TRUE(Shown(b));
    // The list now refers to a destroyed widget and the listener is empty. The call must cope with
    // both and still tell B that it was replaced.
    MOInfoWindowManager::ShowInfo("A", std::nullopt, a.widgets, {});
    EXPECT_EQ(b.hidden, 1);
}

TEST_F(InfoWindowTest, AStyleWithoutTheWindowTemplateShowsNothingAndLogs) {
    std::filesystem::remove(resources() / "Style-Default/MOInfoPanel.tpl.json");
    // Sets the same root again after the template is gone and before the first showing tries to
    // build the window.
    eng::Resources::SetRoot(resources());
    Panel a = MakePanel("A", 1);
    Show(a);
    EXPECT_EQ(Window(), nullptr);
    // Without a window the manager still records the id and the listener, which is why the hiding
    // below reaches the panel.
    EXPECT_EQ(MOInfoWindowManager::GetCurrWindowID(), "A");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no information window"));
    MOInfoWindowManager::HideWindow();
    EXPECT_EQ(a.hidden, 1);
}

}  // namespace
}  // namespace tomo::test
