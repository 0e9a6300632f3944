// The menu button's images, the icons of the sample style, and the rectangle that follows the
// side content panel.
#include <gtest/gtest.h>

#include "engine/core/scenes/SceneLoader.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "objects/menus/MOMenuButton.h"
#include "objects/menus/MOMenuFollowLeftSideContent.h"
#include "panels/content/menu/ContentMenu.h"
#include "shell/interface/InterfaceInitializer.h"
#include "tests/objects/menus/MenuFixture.h"

namespace tomo::test {
namespace {

// Tests the pieces a menu is put together from, using icons and templates copied from the sample
// book. Icons are resolved through the style's path and loaded as sprites, and the button's
// setters are followed through to its two images. The remaining tests open the side panel to a
// given share, run a frame, and read back where a following rectangle has put its left anchor and
// offset. The panel's state and the screen size are shared by the whole scene, so each of these
// tests sets the panel before it runs a frame.
TEST_F(MenuTest, EveryStyleIconIsASixtyFourPixelSprite) {
    for (const char* name : kIcons) {
        SCOPED_TRACE(name);
        const std::string path = StyleManager::GetSpritePath(name);
        EXPECT_EQ(path, std::string("Style-Default/") + name);
        auto sprite = eng::Resources::Load<eng::Sprite>(path);
        ASSERT_NE(sprite, nullptr);
        eng::Image image;
        image.sprite = path;
        const eng::SpriteData data = image.spriteData();
        EXPECT_TRUE(data.valid);
        EXPECT_EQ(data.size.x, 64);
        EXPECT_EQ(data.size.y, 64);
    }
}

TEST_F(MenuTest, MenuButtonSettersReachItsTwoImages) {
    eng::SceneObject* b = eng::Instantiate(*StyleManager::GetTemplate("MOMenuButton"), CanvasManager::GetOverlayCanvasGO());
    auto* button = b->GetComponent<MOMenuButton>();
    ASSERT_NE(button->icon.get(), nullptr);
    ASSERT_NE(button->backgroud.get(), nullptr);
    // If both references led to the same image, the later checks on sprites could not tell the two
    // setters apart.
    ASSERT_NE(button->icon.get(), button->backgroud.get());
    struct Case {
        const char* given;
        const char* shown;
    } cases[] = {{"More", "Style-Default/More"}, {"Style-Default/Alpha", "Style-Default/Alpha"}, {"NoSuchIcon", ""}, {"", ""}};
    // A bare name gains the style's folder, a full path is kept as it is, and an unknown or empty
    // name leaves the image without a sprite. The unknown name follows valid ones, so the old
    // sprite has to be cleared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        button->SetIconSprite(c.given);
        button->SetBackgroundSprite(c.given);
        EXPECT_EQ(button->icon->sprite, c.shown);
        EXPECT_EQ(button->backgroud->sprite, c.shown);
    }
    button->SetIconColor(eng::Color::green);
    // The two colours differ, so setters that reached the wrong image would show up.
    button->SetBackgroundColor(eng::Color::blue);
    EXPECT_EQ(button->icon->color, eng::Color::green);
    EXPECT_EQ(button->backgroud->color, eng::Color::blue);
}

TEST_F(MenuTest, FollowersStayBesideTheSidePanel) {
    eng::ui::SetScreenSize({1280, 720});
    ContentMenu::UnlockPanel();
    ContentMenu::Show(0.3f, false);
    struct Case {
        const char* name;
        // Expected distance from the panel's edge. An object named "ExtraButtonsHolder" stands
        // further out by 8% of the 720 screen height: 57.6 + 15 = 72.6.
        float left;
    } cases[] = {{"VerticalHolder", 15}, {"ExtraButtonsHolder", 720 * 0.08f + 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject* o = eng::SceneObject::Create(c.name, CanvasManager::GetOverlayCanvasGO(),
                                                       &eng::RectTransform::StaticType());
        auto* rect = eng::RectTransform::Of(o);
        rect->SetAnchorMin({0, 0.2f});
        rect->SetAnchorMax({0, 0.9f});
        // The starting x of 40 matches neither expected distance, so the follower must have set
        // it. The y of 7 and the vertical anchors must come through untouched.
        rect->SetOffsetMin({40, 7});
        o->AddComponent<MOMenuFollowLeftSideContent>();
        Frames(1);
        EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.3f);
        EXPECT_FLOAT_EQ(rect->anchorMax().x, 0.3f);
        EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.2f);
        EXPECT_FLOAT_EQ(rect->anchorMax().y, 0.9f);
        EXPECT_NEAR(rect->offsetMin().x, c.left, 1e-4f);
        EXPECT_NEAR(rect->offsetMin().y, 7, 1e-4f);
        ContentMenu::Show(0, false);  // the panel closes: the rectangle follows to the edge
        Frames(1);
        EXPECT_FLOAT_EQ(rect->anchorMin().x, 0);
        // Opens the panel again so that the next case also starts from a share of 0.3.
        ContentMenu::Show(0.3f, false);
    }
}

TEST_F(MenuTest, InThePortraitLayoutFollowersKeepToTheLeftEdge) {
    // The side panel is a strip along the bottom there: its share is of the height, not the width.
    eng::ui::SetScreenSize({720, 1280});
    eng::SceneObject::Create("Managers")->AddComponent<InterfaceInitializer>();
    // The screen was made taller than wide beforehand; after this frame the initializer must
    // report the vertical layout.
    Frames(1);
    ASSERT_TRUE(InterfaceInitializer::isVertical());
    ContentMenu::UnlockPanel();
    ContentMenu::Show(0.3f, false);
    // The panel has to be open here, since a closed one would give a left anchor of 0 in any
    // layout and the checks below would prove nothing.
    ASSERT_GT(ContentMenu::GetShowingPercentage(), 0.1f);
    eng::SceneObject* o = eng::SceneObject::Create("VerticalHolder", CanvasManager::GetOverlayCanvasGO(),
                                                   &eng::RectTransform::StaticType());
    auto* rect = eng::RectTransform::Of(o);
    o->AddComponent<MOMenuFollowLeftSideContent>();
    Frames(1);
    EXPECT_FLOAT_EQ(rect->anchorMin().x, 0);
    EXPECT_FLOAT_EQ(rect->anchorMax().x, 0);
    EXPECT_NEAR(rect->offsetMin().x, 15, 1e-4f);
}

TEST_F(MenuTest, TheHolderTemplateFollowsTheSidePanel) {
    ContentMenu::UnlockPanel();
    ContentMenu::Show(0.25f, false);
    eng::SceneObject* a = Model("A");
    ShowAndSettle(a);
    auto* rect = eng::RectTransform::Of(Holder(a));
    // The test adds no follower itself, so the holder made from the template must carry one for
    // its anchor to match the panel's share.
    EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.25f);
    EXPECT_NEAR(rect->offsetMin().x, 15, 1e-4f);
}

}  // namespace
}  // namespace tomo::test
