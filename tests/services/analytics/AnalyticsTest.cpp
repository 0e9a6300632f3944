// Step timing, records and events of the usage analytics, and the bridge's set-up.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "services/AnalyticsManager.h"
#include "services/QorGoogleAnalyticsHandler.h"
#include "services/analytics/AnalyticsUser.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {
namespace {

// Empty scenes "A" and "B" to load.
void EmptyScenes() {
    // The callback gives the same empty document for either name, so a test can load "A" or "B"
    // without a scene file of its own.
    eng::SceneManager::SetBuildList({"A", "B"}, [](const std::string&, eng::Json& doc, std::string& file) {
        file = "scene.json";
        doc = eng::Json::parse(R"({"objects": []})");
        return true;
    });
}

// Only an element's id counts in the look-up. "x" stands here once as a name and once as an empty
// child element, so asking for it must fail, while "LabApk2" and "Lab" can be found.
const char* kSetup = R"(<apps><app name="x"/><app id="LabApk2"><x/></app><app id="Lab"/></apps>)";

// Starts the bridge with a full set of resources and debug mode on, because the tests read the
// lines the bridge logs and it logs none with debug mode off. Two names are translated, scene
// "Lab" and step "a"; the tests use "b" and "Geo" as the untranslated cases.
class Analytics : public ShellTest {
protected:
    // The resources have to be in place before StartGoogleAnalytics, which throws when it finds no
    // set-up.
    Analytics() {
        Resource("Config/AppConfig.txt", "Lab");
        Resource("GoogleAnalyticsAppSetup.xml", kSetup);
        Resource("Translation/SceneNames.xml",
                 R"(<messages v="1"><message id="Lab"><language type="PT">Laboratório</language></message></messages>)");
        Resource("Translation/TrackNamesLab.xml",
                 R"(<messages v="1"><message id="a"><language type="PT">Passo A</language></message></messages>)");
        QorGoogleAnalyticsHandler::debugMode() = true;
        QorGoogleAnalyticsHandler::StartGoogleAnalytics();
    }
    // Seconds in whole frames of 0.25 s, then the rest in one frame.
    void Wait(float seconds) {
        // The cast drops the fraction: 3.7 s gives 14 frames (3.5 s) and one last frame of about
        // 0.2 s, while 3.0 s gives 12 frames and no rest. A quarter is exact in binary, so the
        // whole frames add no rounding error.
        int quarters = static_cast<int>(seconds / 0.25f);
        Frames(quarters, 0.25f);
        float rest = seconds - quarters * 0.25f;
        if (rest > 0) Frames(1, rest);
    }
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        // The list also holds screen lines such as "Logged screen Lab". Searching backwards from
        // position 0 can only match at the start of a line, so just the events are kept.
        for (const auto& line : QorGoogleAnalyticsHandler::instance()->logged)
            if (line.rfind("Logged event", 0) == 0) out.push_back(line);
        return out;
    }
    AnalyticsManager& M() { return *AnalyticsManager::instance(); }
};

// Selecting a step closes the one before it, and the closing writes the record and perhaps an
// event. The two count time differently: after 3.7 s the record holds 4000 ms, while the event
// drops the fraction and says 3.
TEST_F(Analytics, ThreeSecondsSendNoViewAndThreePointSevenSendValueThree) {
    AnalyticsManager::OnSelectScene("Lab");
    AnalyticsManager::OnSelectStep("a", StepSelectType::Navigation);
    Wait(3.0f);
    AnalyticsManager::OnSelectStep("b", StepSelectType::DirectClick);
    // The record describes "a", the step just closed, and its trail is the way "a" was opened, not
    // the DirectClick that opens "b".
    EXPECT_EQ(M().lastAction.path, "Lab/a");
    EXPECT_EQ(M().lastAction.useTime, 3000);
    EXPECT_EQ(M().lastAction.navigationTrail, "Navigation");
    EXPECT_EQ(M().lastAction.productKey, "Qorbooks");
    EXPECT_EQ(M().lastAction.application, "LabApk");
    // Three seconds exactly leave a record but no event, so a step must last longer than that to
    // be reported.
    EXPECT_TRUE(Events().empty());
    Wait(3.7f);
    AnalyticsManager::OnSelectStep("a", StepSelectType::Other);
    EXPECT_EQ(M().lastAction.useTime, 4000);
    EXPECT_EQ(M().lastAction.navigationTrail, "DirectClick");  // b's own kind
    // The label joins the scene's translated name and the step's name with a colon. "b" has no
    // entry in the track names, so nothing follows the colon.
    EXPECT_EQ(Events(), std::vector<std::string>{"Logged event StepView | b | Laboratório:  | 3"});
    EXPECT_EQ(M().currSelectionType, StepSelectType::Other);
    EXPECT_EQ(QorGoogleAnalyticsHandler::instance()->logged.front(), "Logged screen Lab");
}

// Selecting the open step again counts as closing and reopening it: one closed step and one event,
// then a timer back at 0 with "a" still in use.
TEST_F(Analytics, ReselectingRestartsTheTimerAndTheLabelCarriesTheStepName) {
    AnalyticsManager::OnSelectScene("Lab");
    AnalyticsManager::OnSelectStep("a", StepSelectType::Navigation);
    EXPECT_EQ(M().stepInUseName, "Passo A");
    // A date and time down to the millisecond, as in "2001-04-03T00:00:00.000", takes 23
    // characters.
    EXPECT_EQ(M().initialDate.size(), 23u);
    Wait(4.0f);
    AnalyticsManager::OnSelectStep("a", StepSelectType::Navigation);
    EXPECT_EQ(M().stepUseTimer, 0.0f);
    EXPECT_EQ(M().stepInUse, "a");
    EXPECT_EQ(Events(), std::vector<std::string>{"Logged event StepView | a | Laboratório: Passo A | 4"});
    EXPECT_EQ(M().closedSteps, 1);
}

TEST_F(Analytics, ToolUsesWithAndWithoutAStep) {
    AnalyticsManager::OnSelectScene("Lab");
    Wait(2.5f);
    AnalyticsManager::OnUseTool(ToolType::TextAnnotation);
    // With no step open the path still ends in the slash, with nothing after it.
    EXPECT_EQ(M().lastTool.path, "Lab/");
    EXPECT_EQ(M().lastTool.tool, "TextAnnotation");
    EXPECT_EQ(M().lastTool.quantityUsed, 1);
    AnalyticsManager::OnSelectStep("a", StepSelectType::Navigation);
    AnalyticsManager::OnUseTool(ToolType::SaveScene);
    EXPECT_EQ(M().lastTool.path, "Lab/a");
    EXPECT_EQ(M().lastTool.lastUsed, M().initialDate);
    // Both events end in 2 although no frame runs between selecting "a" and using the second tool,
    // so that number is not the time spent in the step.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Logged event ToolUse | Lab/ | TextAnnotation | 2",
                                                  "Logged event ToolUse | Lab/a | SaveScene | 2"}));
}

TEST_F(Analytics, ANewSceneLeavesTheStepOpenAndItsRecordCarriesTheNewScene) {
    AnalyticsManager::OnSelectScene("Lab");
    AnalyticsManager::OnSelectStep("a", StepSelectType::Navigation);
    // The build list has to know "A" before LoadScene can ask for it.
    EmptyScenes();
    eng::SceneManager::LoadScene("A");
    Wait(3.5f);
    EXPECT_EQ(AnalyticsManager::existing(), &M());  // kept across the load
    AnalyticsManager::OnSelectScene("Geo");
    EXPECT_EQ(M().stepInUse, "a");
    AnalyticsManager::OnSelectStep("b", StepSelectType::Navigation);
    // Step "a" was opened in "Lab", but the path is put together when "b" closes it, with the
    // scene current by then.
    EXPECT_EQ(M().lastAction.path, "Geo/a");
    // "Geo" has no translation and appears as it is, while the step keeps the name it was given
    // when "Lab" was current.
    EXPECT_EQ(Events(), std::vector<std::string>{"Logged event StepView | a | Geo: Passo A | 3"});
}

TEST_F(Analytics, QueuedRecordsDuringAnUploadAndUpdateInfo) {
    AnalyticsManager::OnSelectScene("Lab");
    // Setting the flag by hand puts the manager in the state of a running upload without any
    // server.
    M().isSendToServer = true;
    AnalyticsManager::OnSelectStep("a", StepSelectType::Navigation);
    AnalyticsManager::OnSelectStep("b", StepSelectType::Navigation);
    AnalyticsManager::OnUseTool(ToolType::LoadScene);
    // Opening "a" queues nothing; only its closing by "b" makes a record. While the flag is set,
    // that record and the tool use go to the temporary lists, which UpdateInfo empties.
    EXPECT_EQ(M().actionHistoryTemp.size(), 1u);
    EXPECT_EQ(M().toolHistoryTemp.size(), 1u);
    M().UpdateInfo();
    EXPECT_TRUE(M().actionHistoryTemp.empty());
    EXPECT_TRUE(M().toolHistoryTemp.empty());
}

// Switching the object off has to close the step as a new selection would, with its record and
// event, or the time of the last step would be lost. Afterwards no step is in use.
TEST_F(Analytics, DisablingTheManagerClosesTheOpenStep) {
    AnalyticsManager::OnSelectScene("Lab");
    AnalyticsManager::OnSelectStep("a", StepSelectType::Navigation);
    Wait(5.0f);
    M().gameObject()->SetActive(false);
    EXPECT_EQ(M().stepInUse, "");
    EXPECT_EQ(M().lastAction.useTime, 5000);
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(Analytics, WithDebugModeOffTheBridgeSaysNothing) {
    QorGoogleAnalyticsHandler::debugMode() = false;
    // The fixture's constructor ran with debug mode on, so whatever it logged is cleared before
    // the log is expected to stay empty.
    log.Clear();
    AnalyticsManager::OnSelectScene("Lab");
    AnalyticsManager::OnSelectStep("a", StepSelectType::Navigation);
    Wait(4.0f);
    AnalyticsManager::OnUseTool(ToolType::FreeAnnotation);
    AnalyticsManager::OnSelectStep("b", StepSelectType::Navigation);
    EXPECT_TRUE(QorGoogleAnalyticsHandler::instance()->logged.empty());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(Analytics, RegisterInformationReadsTheBirthDate) {
    User u = AnalyticsManager::OnRegisterInformation("Ana", "Lima", "a@b.c", "1", "03/04/2001", "x", "SP", "t", "u");
    // The day comes first in the input: 03/04/2001 is 3 April, so the month 04 leads in the
    // result.
    EXPECT_EQ(u.birthDate, "2001-04-03T00:00:00.000");
    EXPECT_EQ(u.state, "SP");
}

TEST_F(Analytics, TheDeveloperRunReportsItsSequence) {
    // The component plays its own sequence of selections and tool uses as frames pass. After 16
    // frames of 0.25 s two steps have been closed, and "Step10" is still open and not counted
    // among them.
    eng::SceneObject::Create("user")->AddComponent<AnalyticsManagerUser>();
    Wait(4.0f);
    EXPECT_EQ(M().currentScene, "FirstScene");
    EXPECT_EQ(M().stepInUse, "Step10");
    EXPECT_EQ(M().closedSteps, 2);
    EXPECT_EQ(M().toolUses, 2);
}

// Built on ShellTest and not on Analytics, whose constructor has already started the bridge with a
// good set-up.
class Bridge : public ShellTest {};

TEST_F(Bridge, TheSetUpIsFoundByRawNameAndSuffixOrByTheForcedName) {
    Resource("Config/AppConfig.txt", "Lab");
    Resource("GoogleAnalyticsAppSetup.xml", kSetup);
    QorGoogleAnalyticsHandler::StartGoogleAnalytics();
    EXPECT_TRUE(QorGoogleAnalyticsHandler::instance()->foundSetup);
    // The resources outlive NewEngine: the next start finds the set-up although it is not written
    // again.
    NewEngine();
    QorGoogleAnalyticsHandler::forcedAppName() = "LabApk2";
    QorGoogleAnalyticsHandler::StartGoogleAnalytics();
    EXPECT_TRUE(QorGoogleAnalyticsHandler::instance()->foundSetup);
    NewEngine();
    QorGoogleAnalyticsHandler::forcedAppName() = "x";  // only an element without an id says "x"
    QorGoogleAnalyticsHandler::StartGoogleAnalytics();
    EXPECT_FALSE(QorGoogleAnalyticsHandler::instance()->foundSetup);
}

TEST_F(Bridge, AMissingOrMalformedSetUpThrowsAndTheBridgeEndsWithItsScene) {
    // The empty entry means that no set-up is written, and it has to come first, because a
    // resource written in one round would still be there in the next.
    for (const char* setup : {"", "<apps><app id='Lab'></apps>"}) {
        NewEngine();
        if (*setup) Resource("GoogleAnalyticsAppSetup.xml", setup);
        EXPECT_THROW(QorGoogleAnalyticsHandler::StartGoogleAnalytics(), std::runtime_error);
        // The bridge object exists before its set-up is read, so it is still there after the
        // throw. Unlike the analytics manager, it then goes when another scene is loaded.
        EXPECT_TRUE(QorGoogleAnalyticsHandler::HasInstance());
        EmptyScenes();
        eng::SceneManager::LoadScene("B");
        Frames(2);
        EXPECT_FALSE(QorGoogleAnalyticsHandler::HasInstance());
    }
}

}  // namespace
}  // namespace tomo::test
