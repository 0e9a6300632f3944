// The sequence picker: tracks grouped by starting scene, the scene "Tutorial" left out, default
// tracks labelled as complete, the button hidden when there is nothing to choose.
#include "engine/core/objects/SceneObject.h"
#include "engine/ui/text/Text.h"
#include "lessons/sequences/SDPopupCreator.h"
#include "tests/lessons/sequences/SequencesFixture.h"

namespace tomo::test {
namespace {

// A scene with the loader and the object that builds the picker, the two that the tests need
// together.
constexpr const char* kPicker =
    R"({"objects": [{"name": "SDLoader", "components": [{"type": "SDLoader"}]},
                    {"name": "SDPopupCreator", "components": [{"type": "SDPopupCreator"}]}]})";

class SDPickerTest : public SequencesTest {
protected:
    // The names are laid down before any scene opens, so the picker finds them when it builds its
    // list. Only "seq" and "Lab" get a translation, so a missing one shows up in the rows too.
    SDPickerTest() {
        Resource("Translation/SDNames_App.xml",
                 R"(<messages v="1"><message id="seq"><language type="PT">Sequência</language></message></messages>)");
        Resource("Translation/SceneNames.xml",
                 R"(<messages v="1"><message id="Lab"><language type="PT">Laboratório</language></message></messages>)");
        scenes["Lab"] = kPicker;
    }
    // Each row of the list: "name: text".
    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        // Searches inactive objects as well, because the list is read while the popup is still
        // closed. Without a popup there are no rows.
        eng::SceneObject* list = eng::SceneObject::FindIncludingInactive("SDPickerPopUp");
        if (!list) return rows;
        list->Walk([&](eng::SceneObject* o) {
            // The rows are the direct children of the object named "Sds"; the search passes
            // through the other objects to reach it.
            if (o->name != "Sds") return true;
            for (auto* row : o->children()) {
                auto* text = row->GetComponentInChildren<eng::Text>(true);
                rows.push_back(row->name + ": " + (text ? text->text : ""));
            }
            return false;
        });
        return rows;
    }
    static eng::SceneObject* Find(const char* name) { return eng::SceneObject::FindIncludingInactive(name); }
};

TEST_F(SDPickerTest, TracksAreGroupedByStartingSceneInTheOrderTheScenesFirstCome) {
    TrackTable tracks;
    // Four tracks: "a" and "c" start in X, "b" in Y and "d" has no steps. X came first, so "c"
    // joins its group although "b" stands between them.
    TrackManager::ReadFile("#a\nL@X\n\tP\n\t\ts@X\n#b\nL@Y\n\tP\n\t\ts@Y\n#c\nL@X\n\tP\n\t\tt@X\n#d\n", tracks);
    auto groups = SDPopupCreator::GroupByStartingScene(tracks);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].scene, "X");
    ASSERT_EQ(groups[0].tracks.size(), 2u);
    EXPECT_EQ(groups[0].tracks[1]->Id(), "c");
    EXPECT_EQ(groups[1].scene, "Y");
    EXPECT_EQ(groups[2].scene, "");  // a track without steps starts nowhere
}

TEST_F(SDPickerTest, TheListHasAHeaderPerSceneAndAButtonPerTrackWithoutTheTutorial) {
    // Two tracks that start in Tutorial, a default one and an ordinary one, so the test shows that
    // the scene decides and not the kind of track. They are added before the scene opens, in time
    // for the list.
    TrackManager::instance().AddTracksFromText("#default_Tutorial\nL@Tutorial\n\tP\n\t\tt1@Tutorial\n"
                                               "#tour\nL@Tutorial\n\tP\n\t\tt2@Tutorial\n");
    Open("Lab");
    Frames(1);
    // Each scene's header is followed by its tracks. Lab has a translated name and Other has none,
    // so the header of Other is empty. The default tracks share the label for a complete sequence,
    // and "seq" shows its own name.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Lab: Laboratório", "default_Lab: Sequência completa", "Other: ",
                                                "default_Other: Sequência completa", "seq: Sequência"}));
    EXPECT_TRUE(Find("LoadSDButton")->activeSelf());
    EXPECT_FALSE(Find("SDPickerPopUp")->activeSelf());
}

TEST_F(SDPickerTest, TheButtonOpensThePickerTheBackdropClosesItAndATrackOpensWithoutAQuestion) {
    Open("Lab");
    Frames(1);
    // Opening the picker also blocks clicks on the page behind it, and closing it must lift the
    // block again.
    Find("LoadSDButton")->GetComponent<eng::Button>()->Press();
    EXPECT_TRUE(Find("SDPickerPopUp")->activeSelf());
    EXPECT_TRUE(SDLoader::ShouldIgnoreClicksOnHtml());
    // The popup object carries a button of its own, which serves as the backdrop.
    Find("SDPickerPopUp")->GetComponent<eng::Button>()->Press();
    EXPECT_FALSE(Find("SDPickerPopUp")->activeSelf());
    EXPECT_FALSE(SDLoader::ShouldIgnoreClicksOnHtml());
    Find("LoadSDButton")->GetComponent<eng::Button>()->Press();
    // Rows are named after their track id. A choice made here needs no confirmation: the popup
    // closes, no dialog appears and the loading panel comes at once.
    Find("seq")->GetComponent<eng::Button>()->Press();
    EXPECT_FALSE(Find("SDPickerPopUp")->activeSelf());
    EXPECT_EQ(DialogButton("OkButton"), nullptr);
    EXPECT_EQ(TrackManager::trackToUse(), "seq");
    EXPECT_NE(Find("LoadingSD"), nullptr);
    for (int i = 0; i < 120 && Active() != "Other"; ++i) Frames(1);
    EXPECT_EQ(Active(), "Other");  // the scene the button was listed under
}

// Panels that the lesson puts on the interface after the picker was built (an animation slider,
// an information window) stay under it: the opened picker is drawn over all of them.
TEST_F(SDPickerTest, TheOpenedPickerIsDrawnOverPanelsAddedAfterIt) {
    Open("Lab");
    Frames(1);
    eng::SceneObject* picker = Find("SDPickerPopUp");
    eng::SceneObject* overlay = picker->parent();
    // Added after the picker, so it now stands last among the children and would be drawn on top.
    eng::SceneObject::Create("AnimationSlider", overlay);
    Find("LoadSDButton")->GetComponent<eng::Button>()->Press();
    ASSERT_TRUE(picker->activeSelf());
    // The last child is drawn over its siblings, so opening must have moved the picker to the end.
    EXPECT_EQ(overlay->children().back(), picker);
}

TEST_F(SDPickerTest, ABookWithOneTrackPerSceneShowsNoPickerButton) {
    // Replaces the default tracks with one for each scene, before the scene opens and the picker
    // is built. With no second track for a scene there is nothing to choose, so the button exists
    // but stays hidden and no rows are made.
    Resource("Tracks/DefaultSDs.txt", "#default_Lab\nL\n\tP\n\t\ta\n#default_Other\nL\n\tP\n\t\to\n");
    Open("Lab");
    Frames(1);
    EXPECT_FALSE(Find("LoadSDButton")->activeSelf());
    EXPECT_TRUE(Rows().empty());
}

}  // namespace
}  // namespace tomo::test
