// Opening model objects' information panels for a step and closing them after it.
#include <string>

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "lessons/setups/model/SSShowInfo.h"
#include "objects/info/MOInfoPanel.h"
#include "objects/info/MOInfoWindowManager.h"
#include "tests/lessons/setups/model/ModelSetupFixture.h"

namespace tomo::test {
namespace {

class InfoSetup : public ModelSetupTest {
protected:
    InfoSetup() {
        Resource("Style-Default/OverlayCanvas.tpl.json",
                 R"({"name": "OverlayCanvas", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, {"type": "GraphicRaycaster"}]})");
        // These templates are read from the sample book in the source tree, so the panel is built
        // from the same layouts as that book.
        for (const char* name : {"MOInfoPanel", "MOInfoText", "SingleButtonMOMenu", "VerticalMOMenuHolder"}) {
            const std::string file = "Style-Default/" + std::string(name) + ".tpl.json";
            Resource(file, eng::Files::ReadText(eng::test::SourceDir() / "books/sample/resources" / file).value_or(""));
        }
        // The message ids are the panel's objectID with _TITLE or _INFO after it. Changing "Model"
        // here means changing it in the panel below and in the window check of the table test as
        // well.
        Resource("Translation/MOObjectInfo.xml",
                 "<messages><message id=\"Model_TITLE\"><language>Model</language></message>"
                 "<message id=\"Model_INFO\"><language>A model</language></message></messages>");
        panel = eng::test::AddConfigured<MOInfoPanel>(*model, [&](MOInfoPanel& c) {
            c.objectID = "Model";
        });
        Frames(1);
        setup = Setup<SSShowInfo>();
        setup->ObjectsWithInfo = {panel};
    }
    MOInfoPanel* panel = nullptr;
    SSShowInfo* setup = nullptr;
};

TEST_F(InfoSetup, EachOperationFromEachStartingState) {
    struct Row {
        bool startShowing;
        Op op;
        bool showing;
    };
    // Entry and refresh open the panel and exit closes it, whatever its state before. Interrupt
    // leaves both an open and a closed panel as they were.
    const Row rows[] = {
        {false, Op::Enter, true},   {true, Op::Enter, true},   {false, Op::Exit, false},
        {true, Op::Exit, false},    {false, Op::Refresh, true}, {true, Op::Refresh, true},
        {true, Op::Interrupt, true}, {false, Op::Interrupt, false},
    };
    for (const Row& r : rows) {
        // The rows share one panel, so its start state is set here and does not depend on what the
        // row before left behind.
        r.startShowing ? panel->ToggleOn() : panel->ToggleOff();
        Apply(*setup, r.op);
        EXPECT_EQ(panel->IsShowing(), r.showing) << Name(r.op) << " from " << r.startShowing;
        // The window manager has to agree with the panel: "Model" is the current window exactly
        // when the panel shows.
        EXPECT_EQ(MOInfoWindowManager::GetCurrWindowID() == "Model", r.showing) << Name(r.op);
    }
}

TEST_F(InfoSetup, ADisabledPanelOpensNothingAndLeavingTwiceClosesOnce) {
    panel->SetEnabled(false);
    setup->ObjectsWithInfo.push_back(nullptr);
    setup->EnterStep();
    EXPECT_FALSE(panel->IsShowing());
    panel->SetEnabled(true);
    // A second entry with no exit between still opens the panel, so the attempt made while it was
    // disabled does not count as done.
    setup->EnterStep();
    EXPECT_TRUE(panel->IsShowing());
    setup->ExitStep();
    setup->ExitStep();
    EXPECT_FALSE(panel->IsShowing());
    // Two entries meet the empty record, yet the setup warns of it once.
    EXPECT_EQ(NullWarnings(), 1);
}

}  // namespace
}  // namespace tomo::test
