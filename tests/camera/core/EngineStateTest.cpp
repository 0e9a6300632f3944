// A second engine after the first starts with none of its camera registry, remembered managers
// or panel settings.
#include <gtest/gtest.h>

#include "camera/rig/MCAControlMove.h"
#include "camera/rig/ZoomSliderHandler.h"
#include "panels/bars/BreadcrumbsMenu.h"
#include "panels/bars/TopMenu.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/content/side/SideHtmlContentManager.h"
#include "panels/popups/PopUpTriggerManager.h"
#include "panels/settings/ConfigMenu.h"
#include "panels/tips/InteractivityManager.h"
#include "tests/camera/CameraFixture.h"

namespace tomo::test {
namespace {

// The managers and the camera registry are reached through static functions, so anything they
// remember could outlive an engine. The tests fill that state under one engine, replace the engine
// and look at it again.
class EngineState : public CameraTest {
protected:
    // The first engine: named and numbered controllers, every manager reached once, and the side
    // panel's drag limit raised as a portrait panel does.
    void FillFirstEngine() {
        auto* left = eng::SceneObject::Create("Left");
        // camId has to be set before the controller wakes and registers; on an active object it
        // would get a generated identifier first.
        left->SetActive(false);
        left->AddComponent<MCam>()->camId = "Left";
        left->SetActive(true);
        eng::SceneObject::Create("Second")->AddComponent<MCam>();
        auto* rig = eng::SceneObject::Create("Rig");
        rig->AddComponent<ZoomSliderHandler>();
        rig->AddComponent<MCAControlMove>();
        eng::SceneObject::Create("Settings")->AddComponent<ConfigMenu>();
        eng::SceneObject::Create(SideHtmlContentManager::objectName)->AddComponent<SideHtmlContentManager>();
        eng::SceneObject::Create(BreadcrumbsMenu::objectName)->AddComponent<BreadcrumbsMenu>();
        PopUpTriggerManager::StartUp();
        InteractivityManager::Instance();
        ContentMenu::instance();
        TopMenu::instance();
        ContentMenu::maxShowPercentage() = 0.8f;

        // Proves the state is really there, as otherwise the checks after the switch would pass
        // for nothing. The fixture's controller, Left and Second make three instances, but Left
        // brought its own name, so two numbers were handed out.
        ASSERT_EQ(MCam::firstCam(), "MCam_00");
        ASSERT_EQ(MCam::Instances().size(), 3u);
        ASSERT_EQ(MCam::camCount(), 2);
        ASSERT_NE(ZoomSliderHandler::instance(), nullptr);
        ASSERT_NE(MCAControlMove::instance(), nullptr);
        ASSERT_NE(ConfigMenu::instance(), nullptr);
        ASSERT_NE(SideHtmlContentManager::instance(), nullptr);
        ASSERT_NE(BreadcrumbsMenu::instance(), nullptr);
        ASSERT_NE(PopUpTriggerManager::instance(), nullptr);
        // Asked through HasInstance() and Existing(), since instance() makes the object when there
        // is none and would hide an empty state.
        ASSERT_TRUE(ContentMenu::HasInstance());
        ASSERT_NE(TopMenu::Existing(), nullptr);
    }
    void NextEngine() {
        // The old engine is destroyed before the next is built. Assigning the new one directly
        // would construct it while the old one still lived. Afterwards cam and camObject point to
        // destroyed objects and must not be used.
        engine.reset();
        engine = std::make_unique<eng::Engine>();
    }
};

TEST_F(EngineState, ASecondEngineSeesAnEmptyCameraRegistry) {
    FillFirstEngine();
    NextEngine();
    EXPECT_EQ(MCam::firstCam(), "");
    EXPECT_EQ(MCam::camCount(), 0);
    EXPECT_TRUE(MCam::Instances().empty());
    EXPECT_EQ(MCam::GetInstance(), nullptr);
    EXPECT_EQ(MCam::GetInstance("Left"), nullptr);
    auto* fresh = eng::SceneObject::Create("Fresh")->AddComponent<MCam>();
    EXPECT_EQ(fresh->camId, "MCam_00");
    EXPECT_EQ(MCam::GetInstance(), fresh);
    EXPECT_EQ(MCam::Instances(), std::vector<MCam*>{fresh});
}

TEST_F(EngineState, ASecondEngineRemembersNoManagerAndKeepsNoPanelSetting) {
    FillFirstEngine();
    NextEngine();
    EXPECT_EQ(ZoomSliderHandler::instance(), nullptr);
    EXPECT_EQ(MCAControlMove::instance(), nullptr);
    EXPECT_EQ(ConfigMenu::instance(), nullptr);
    EXPECT_EQ(SideHtmlContentManager::instance(), nullptr);
    EXPECT_EQ(BreadcrumbsMenu::instance(), nullptr);
    EXPECT_EQ(PopUpTriggerManager::instance(), nullptr);
    EXPECT_FALSE(ContentMenu::HasInstance());
    EXPECT_EQ(TopMenu::Existing(), nullptr);
    // 0.6 is the value a new engine starts with; the first one had raised it to 0.8.
    EXPECT_FLOAT_EQ(ContentMenu::maxShowPercentage(), 0.6f);
    // Made again, each one belongs to the new engine's scene.
    InteractivityManager& made = InteractivityManager::Instance();
    EXPECT_EQ(eng::SceneObject::FindObjectOfType<InteractivityManager>(true), &made);
}

}  // namespace
}  // namespace tomo::test
