// Two engines one after the other, as two runs of the player: what the first one changes in the
// system's and the platform's state is not seen by the second, without any reset call.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/AnnotationManagerMk2.h"
#include "annotation/PersistenceManager.h"
#include "camera/core/MCam.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/scene3d/cameras/Screen.h"
#include "lessons/StepRecorder.h"
#include "services/AnalyticsManager.h"
#include "services/QorGoogleAnalyticsHandler.h"
#include "shell/GlobalSettings.h"
#include "shell/interface/StyleManager.h"
#include "shell/language/LanguageManager.h"
#include "shell/messages/UIMessager.h"
#include "shell/scenes/MainSceneSelectorGUI.h"
#include "tests/lessons/StepFlowFixture.h"

namespace tomo::test {
namespace {

// Both languages get the same text, so a lookup does not depend on the current language, which
// another piece changes. The text goes in unescaped and must hold no markup characters.
std::string Messages(const std::string& text) {
    return "<messages><message id=\"m\"><language type=\"EN\">" + text + "</language><language type=\"PT\">" + text +
           "</language></message></messages>";
}

// A piece of state: what the first run does to it, and whether it reads as at start.
struct Piece {
    // Names the piece in the failure messages.
    const char* what;
    std::function<void()> change;
    // Asked twice: it must be false once the changes are made and true in the second engine.
    std::function<bool()> clean;
};

class TwoRuns : public StepFlowTest {
protected:
    // The order matters. Tracks are loaded first because the next piece selects step "b" of them,
    // and since the checks run after the last change, no change may undo an earlier one. Lambdas
    // that use the fixture's helpers capture `this`, which outlives the list.
    std::vector<Piece> Pieces() {
        return {
            {"tracks loaded", [this] { UseTrack(); },
             [] { return !TrackManager::instance().HasTrackId("T") && !TrackManager::GetCurrentTrack(); }},
            {"current step", [] { TrackManager::SelectStepById("b"); },
             [] { return !TrackManager::GetSelectedStep(); }},
            {"step listeners", [] { TrackManager::instance().onEnterStep.AddListener([](const TrackStepPtr&) {}); },
             [] { return !TrackManager::instance().HasEnterListeners(); }},
            {"run values of the track manager",
             [] {
                 // These accessors return references, so assigning to the call changes the stored
                 // value itself.
                 TrackManager::trackToUse() = "T";
                 TrackManager::toLoadStep() = "o";
                 TrackManager::toLoadScene() = "Other";
             },
             [] {
                 return TrackManager::trackToUse().empty() && TrackManager::toLoadStep().empty() &&
                        TrackManager::toLoadScene().empty();
             }},
            {"step records", [] { StepRecorder::GetRecorder().AddView("a", "Lab"); },
             [] { return StepRecorder::GetRecorder().viewCount.empty(); }},
            {"translation files read",
             [this] {
                 // The file is read once, then rewritten. In the first run the lookup must still
                 // give "first", which shows that the text read is kept; the second engine must
                 // give "second", which shows that it read the file again.
                 Resource("Translation/Two.xml", Messages("first"));
                 // A failed ASSERT returns from this lambda alone, and GoogleTest allows it here
                 // because the lambda returns void.
                 ASSERT_EQ(LanguageManager::GetMessage("Two", "m", "Translation"), "first");
                 Resource("Translation/Two.xml", Messages("second"));
             },
             [] { return LanguageManager::GetMessage("Two", "m", "Translation") == "second"; }},
            {"settings",
             [] {
                 // The start values are index 1, the list {1} and an empty name, so each of the
                 // three assignments moves its setting away from them.
                 GlobalSettings::languageIndex() = 0;
                 GlobalSettings::supportedLanguages() = {0, 1};
                 GlobalSettings::appDisplayName() = "Shown";
             },
             [] {
                 return GlobalSettings::languageIndex() == 1 && GlobalSettings::supportedLanguages() == std::vector<int>{1} &&
                        GlobalSettings::appDisplayName().empty();
             }},
            {"analytics",
             [] {
                 AnalyticsManager::OnSelectScene("Lab");
                 AnalyticsManager::OnSelectStep("a", StepSelectType::DirectClick);
                 AnalyticsManager::OnSelectStep("b", StepSelectType::Navigation);
             },
             [] {
                 // The second run must have no analytics object at all; one that had merely been
                 // emptied would not pass.
                 return AnalyticsManager::existing() == nullptr;
             }},
            {"analytics bridge", [] { QorGoogleAnalyticsHandler::forcedAppName() = "Orvalis"; },
             [] { return QorGoogleAnalyticsHandler::forcedAppName().empty(); }},
            {"interface style",
             [] {
                 StyleManager::SetCurrentStyle(StyleManager::Style::DarkStyle);
                 // A stored choice is meant to outlast a run. Left in place, it could bring the
                 // dark style back in the second engine, and the check could not tell that from a
                 // style kept in memory.
                 eng::Prefs::DeleteKey("UsrStyle");  // the style alone, without its stored choice
                 eng::Prefs::Save();
             },
             [] { return StyleManager::currentStyle() == StyleManager::Style::Default; }},
            {"dialog style", [] { UIMessager::defaultStyle() = "Style-Dark"; },
             [] { return UIMessager::defaultStyle() == "Style-Default" && !UIMessager::shouldRegisterAlert(); }},
            {"menu scroll position", [] { MainSceneSelectorGUI::horizontalSliderNormalizedPosition() = 0.5f; },
             [] { return MainSceneSelectorGUI::horizontalSliderNormalizedPosition() == 0; }},
            {"annotation editing", [] { AnnotationManagerMk2::editing() = true; },
             [] { return !AnnotationManagerMk2::editing(); }},
            {"camera registry", [] { eng::SceneObject::Create("Cam")->AddComponent<MCam>(); },
             [] { return MCam::Instances().empty() && MCam::camCount() == 0 && MCam::firstCam().empty(); }},
            {"held key",
             [this] {
                 // No key-up follows, so the key is still held when the first engine ends.
                 eng::Input::Feed().KeyDown("a");
                 Frames(1);
             },
             [] { return !eng::Input::GetKey("a"); }},
            {"screen size", [] { eng::Screen::SetSize(123, 45); },
             [] { return eng::Screen::width() != 123 && eng::Screen::height() != 45; }},
            {"preferences", [] { eng::Prefs::SetInt("TwoRunsUnsaved", 7); },
             [] { return !eng::Prefs::HasKey("TwoRunsUnsaved"); }},
            {"saved states", [] { PersistenceManager::Restore("<PersistData><className>C</className></PersistData>"); },
             [] { return !PersistenceManager::instance().persist(); }},
        };
    }
};

// Changes every piece, checks that the changes took hold, then swaps the engine and checks for
// start values. The list is built once, so both rounds ask the same questions.
TEST_F(TwoRuns, TheSecondEngineStartsClean) {
    auto pieces = Pieces();
    for (auto& p : pieces) p.change();
    // Guards the second round: a piece whose change had no effect would pass there without proving
    // anything.
    for (auto& p : pieces) EXPECT_FALSE(p.clean()) << p.what << " did not change in the first run";
    // From here to the checks the test just replaces the engine and opens the scene, so a piece
    // that reads as at start owes it to the engine's own end or start.
    NewEngine();
    OpenLab();
    // Stops here if the scene did not open, as the checks below are meant for a second run that
    // works.
    ASSERT_EQ(eng::SceneManager::GetActiveScene().name(), "Lab");
    for (auto& p : pieces) EXPECT_TRUE(p.clean()) << p.what << " was kept into the second run";
}

}  // namespace
}  // namespace tomo::test
