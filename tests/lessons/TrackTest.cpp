/*
 * Checks the in-memory track: lessons hold parts, parts hold steps, and the track also gives a
 * flat list of its steps in the order they were added. Elements are added from the outside in,
 * since a part needs a lesson and a step needs a part; one that has none is dropped. currentStep
 * is an index into the flat list, with -1 for nothing selected. Ownership runs downwards, while
 * parents are found through back references.
 */
#include "tests/lessons/TracksFixture.h"

namespace tomo::test {
namespace {

using Ids = std::vector<std::string>;

class TrackModel : public TracksTest {
protected:
    // One lesson with one part holding the given steps.
    TrackPtr Make(const Ids& steps) {
        auto track = Track::Create("T");
        track->AddLesson("L", "Lab");
        track->AddPart("P", "Lab");
        for (const auto& s : steps) track->AddStep(s, "Lab");
        return track;
    }
};

TEST_F(TrackModel, RepeatedAndBlankIdsGetSuffixes) {
    auto track = Make({"a", "b", "a", " a ", "c"});
    // Blanks are trimmed before ids are compared, so " a " is the third "a" and gets @02.
    EXPECT_EQ(IdsOf(track->GetAllSteps()), (Ids{"a", "b", "a@01", "a@02", "c"}));
    EXPECT_EQ(track->GetIndex("a@01"), 2);
    EXPECT_EQ(track->FindStep("a@02")->parent()->Id(), "P");
    EXPECT_EQ(IdsOf(track->lessons()[0]->parts()[0]->steps()), IdsOf(track->GetAllSteps()));
}

TEST_F(TrackModel, SuffixCounterKeepsRisingPastTwoDigits) {
    Ids steps(102, "s");
    auto track = Make(steps);
    // The first "s" stays bare, so the one at index 99 is s@99; beyond that the number simply
    // takes a third digit.
    EXPECT_EQ(track->GetAllSteps()[99]->Id(), "s@99");
    EXPECT_EQ(track->GetAllSteps()[100]->Id(), "s@100");
    EXPECT_EQ(track->GetAllSteps().size(), 102u);
}

TEST_F(TrackModel, SuffixSkipsIdsWrittenLiterally) {
    auto track = Make({"a@01", "a", "a", "a", "a@03"});
    // The second "a" finds a@01 taken and moves on to a@02, the third gets a@03, and the literal
    // a@03 at the end is then itself a repeat, so it becomes a@03@01.
    EXPECT_EQ(IdsOf(track->GetAllSteps()), (Ids{"a@01", "a", "a@02", "a@03", "a@03@01"}));
}

TEST_F(TrackModel, CurrentBeforeAndAfterSelection) {
    auto track = Make({"a", "b", "c"});
    EXPECT_EQ(track->Current()->Id(), "a");
    EXPECT_EQ(track->CurrentStepIDIncludingInit(), "init");
    EXPECT_EQ(track->SelectStep("b", true)->Id(), "b");
    EXPECT_EQ(track->Current()->Id(), "b");
    EXPECT_EQ(track->CurrentStepIDIncludingInit(), "b");
    EXPECT_EQ(track->SelectStep("missing", true), nullptr);
    EXPECT_EQ(track->currentStep, 1);
    track->ResetCurrent();
    EXPECT_EQ(track->CurrentStepIDIncludingInit(), "init");
}

TEST_F(TrackModel, IndexSelectionIsClamped) {
    struct Case {
        int index;
        bool select;
        std::string step;
        int current;
    };
    // Indexes outside 0 to 2 are pulled to the nearest end; with select false the step is returned
    // but currentStep stays -1.
    for (const auto& c : std::vector<Case>{{-5, true, "a", 0}, {99, true, "c", 2}, {1, false, "b", -1},
                                           {2, true, "c", 2}}) {
        auto track = Make({"a", "b", "c"});
        EXPECT_EQ(track->SelectStep(c.index, c.select)->Id(), c.step) << c.index;
        EXPECT_EQ(track->currentStep, c.current) << c.index;
    }
}

TEST_F(TrackModel, NextPreviousAndPeek) {
    auto track = Make({"a", "b", "c"});
    EXPECT_EQ(track->NextStep(true)->Id(), "a");  // from "nothing selected"
    EXPECT_EQ(track->NextStep(true)->Id(), "b");
    EXPECT_EQ(track->PrevStep(false)->Id(), "a");
    EXPECT_EQ(track->currentStep, 1);
    EXPECT_EQ(track->PeekNext("c")->Id(), "c");
    // An unknown id is treated like the first step, so its next is "b"; at the end of the track
    // the step itself comes back.
    EXPECT_EQ(track->PeekNext("missing")->Id(), "b");
    EXPECT_EQ(Make({"only"})->PeekNext("missing")->Id(), "only");
}

TEST_F(TrackModel, TrackWithoutStepsSelectsNothing) {
    auto track = Track::Create("Empty");
    EXPECT_EQ(track->Current(), nullptr);
    EXPECT_EQ(track->NextStep(true), nullptr);
    EXPECT_EQ(track->PrevStep(true), nullptr);
    EXPECT_EQ(track->PeekNext("x"), nullptr);
    EXPECT_EQ(track->currentStep, -1);
    EXPECT_EQ(track->GetStartingScene(), "");
    EXPECT_EQ(track->GetIndex("x"), 0);
}

TEST_F(TrackModel, ElementsThatCannotBePlacedAreDropped) {
    auto track = Track::Create("T");
    track->AddPart("orphan", "Lab");  // no lesson
    track->AddStep("s", "Lab");       // no lesson
    track->AddLesson("L", "Lab");
    track->AddStep("s", "Lab");  // lesson without part
    // These three fail on lesson index 5, part index 3 and an unknown part id; the calls are
    // ignored rather than raising an error.
    track->AddPart("P", 5, "Lab");
    track->AddStep("s", 0, "Lab", 3, "");
    track->AddStep("s", "L", "Lab", "nopart");
    EXPECT_TRUE(track->GetAllSteps().empty());
    EXPECT_TRUE(track->lessons()[0]->parts().empty());
}

TEST_F(TrackModel, GeneralFormsChooseTheirPart) {
    auto track = Track::Create("T");
    track->AddLesson("L", "Lab");
    track->AddLesson("L", "Lab");
    track->AddPart("P1", "L", "Lab");  // both lessons
    track->AddPart("P2", 0, "Lab");
    track->AddStep("byId", "L", "Lab", "P1");      // into P1 of both lessons
    track->AddStep("byIndex", 0, "Lab", 1, "");    // P2 of lesson 0
    track->AddStep("last", 1, "Lab", -1, "");      // last part of lesson 1
    // The flat list follows the order of adding, not lesson by lesson: byId@01 from lesson 1
    // stands before byIndex from lesson 0.
    EXPECT_EQ(IdsOf(track->GetAllSteps()), (Ids{"byId", "byId@01", "byIndex", "last"}));
    EXPECT_EQ(IdsOf(track->lessons()[0]->parts()[1]->steps()), (Ids{"byIndex"}));
    EXPECT_EQ(IdsOf(track->lessons()[1]->parts()[0]->steps()), (Ids{"byId@01", "last"}));
}

TEST_F(TrackModel, EmptySceneMeansTheActiveScene) {
    OpenScene("Lab");
    auto track = Track::Create("T");
    track->AddLesson("L", "");
    track->AddPart("P", "Other");
    track->AddStep("s", "");
    EXPECT_EQ(track->lessons()[0]->SceneId(), "Lab");
    EXPECT_EQ(track->lessons()[0]->parts()[0]->SceneId(), "Other");
    EXPECT_EQ(track->GetStartingScene(), "Lab");
}

TEST_F(TrackModel, ListsAreCopiesAndIdsAreCached) {
    auto track = Make({"a"});
    auto lessons = track->lessons();
    lessons.clear();
    auto steps = track->lessons()[0]->parts()[0]->steps();
    steps.push_back(nullptr);
    EXPECT_EQ(track->lessons().size(), 1u);
    EXPECT_EQ(track->lessons()[0]->parts()[0]->steps().size(), 1u);
    // Ask for the ids only when the steps are complete: the first call fixes the list, and a later
    // AddStep shows in GetAllSteps but not here.
    EXPECT_EQ(track->GetAllStepIds(), (Ids{"a"}));
    track->AddStep("b", "Lab");
    EXPECT_EQ(track->GetAllStepIds(), (Ids{"a"}));  // cached at the first call
    EXPECT_EQ(track->GetAllSteps().size(), 2u);
}

TEST_F(TrackModel, ParentsAreBackReferencesThatNeverDangle) {
    TrackStepPtr kept;
    {
        // The block ends the life of the track while kept still owns its step; an owning parent
        // pointer would form a cycle and keep the track alive.
        auto track = Make({"a"});
        kept = track->GetAllSteps()[0];
        EXPECT_EQ(kept->parent()->parent()->parent(), track);
    }
    EXPECT_EQ(kept->Id(), "a");
    EXPECT_EQ(kept->SceneId(), "Lab");
    EXPECT_EQ(kept->parent(), nullptr);
}

TEST_F(TrackModel, DisplayNamesComeFromTheSceneTranslationFile) {
    Resource("Translation/TrackNamesLab.xml", R"(<messages v="1">
<message id="L"><language type="EN">Lesson one</language><language type="PT">Lição um</language></message>
<message id="a"><language type="EN">Step A</language><language type="PT">Passo A</language></message>
</messages>)");
    GlobalSettings::languageIndex() = 0;
    auto track = Make({"a", "b"});
    EXPECT_EQ(track->lessons()[0]->displayName(), "Lesson one");
    EXPECT_EQ(track->GetAllSteps()[0]->displayName(), "Step A");
    // "b" has no message in the file for scene Lab, so its name is empty rather than its id.
    EXPECT_EQ(track->GetAllSteps()[1]->displayName(), "");
}

}  // namespace
}  // namespace tomo::test
