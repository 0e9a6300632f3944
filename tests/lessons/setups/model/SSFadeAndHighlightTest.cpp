// Fading and highlighting model objects for a step: the alpha each faded object had is put back
// on leaving, once, whatever the order of entries and leavings.
#include <gtest/gtest.h>

#include "lessons/setups/model/SSFadeAndHighlight.h"
#include "lessons/setups/model/SSHighlightMObjs.h"
#include "objects/materials/MOAlphaControl.h"
#include "tests/lessons/setups/model/ModelSetupFixture.h"

namespace tomo::test {
namespace {

using Calls = std::vector<std::string>;

// One opaque control with alpha 0.5 and one fade set-up that lists it. Tests that loop over cases
// make further set-ups on the same holder, all acting on this one control.
class FadeSetup : public ModelSetupTest {
protected:
    FadeSetup() {
        control = model->AddComponent<MOAlphaControl>();
        control->addAlphablesAutomatically = true;
        Frames(1);
        fade = NewFade();
    }
    // A new set-up has no saved alpha, which is why the loops take a fresh one for each case and
    // destroy it at the end.
    SSFadeAndHighlight* NewFade() {
        auto* f = Setup<SSFadeAndHighlight>();
        f->Transparencies = {control};
        return f;
    }
    // The control as the scene left it: opaque, alpha 0.5, its object active.
    void Reset() {
        model->SetActive(true);
        if (control->alpha) control->ShowOpaque();
        control->alphaForTransparent = 0.5f;
    }
    // No alpha is negative, so -1 stands clearly for nothing saved and can be compared like any
    // other value.
    float Saved(SSFadeAndHighlight* f) const { return f->SavedAlpha(*control).value_or(-1); }

    MOAlphaControl* control = nullptr;
    SSFadeAndHighlight* fade = nullptr;
};

// The control is shared by the rows and changed by them, so each row resets it first and then
// brings it to the starting state.
TEST_F(FadeSetup, EachOperationFromEachStartingState) {
    enum Start { Opaque, Transparent, Inactive };
    struct Row {
        Start start;
        Op op;
        bool transparent;
        float alpha;  // alphaForTransparent after the operation
        float saved;  // -1: nothing saved
    };
    // Entry on an opaque object saves 0.5 and sets 0.2. A transparent one is skipped, so it keeps
    // 0.5 and nothing is saved. An inactive one is saved and set but stays opaque. Leaving without
    // an entry only makes the object opaque, and an interrupt changes nothing.
    const Row rows[] = {
        {Opaque, Op::Enter, true, 0.2f, 0.5f},       {Transparent, Op::Enter, true, 0.5f, -1},
        {Inactive, Op::Enter, false, 0.2f, 0.5f},    {Opaque, Op::Exit, false, 0.5f, -1},
        {Transparent, Op::Exit, false, 0.5f, -1},    {Opaque, Op::Refresh, true, 0.2f, 0.5f},
        {Transparent, Op::Refresh, true, 0.5f, -1},  {Transparent, Op::Interrupt, true, 0.5f, -1},
        {Opaque, Op::Interrupt, false, 0.5f, -1},
    };
    for (const Row& r : rows) {
        Reset();
        if (r.start == Transparent) control->ShowTransparent();
        if (r.start == Inactive) model->SetActive(false);
        SSFadeAndHighlight* f = NewFade();
        Apply(*f, r.op);
        const std::string what = std::string(Name(r.op)) + " from state " + std::to_string(r.start);
        EXPECT_EQ(control->alpha, r.transparent) << what;
        EXPECT_FLOAT_EQ(control->alphaForTransparent, r.alpha) << what;
        EXPECT_FLOAT_EQ(Saved(f), r.saved) << what;
        eng::DestroyImmediate(f);
    }
}

// Two views of the saved value are told apart here. DebugState() names only what is still to be
// restored, so it is empty again after leaving, while SavedAlpha() goes on returning 0.5.
TEST_F(FadeSetup, LeavingPutsBackTheAlphaAndKeepsItSaved) {
    fade->desiredAlpha = 0.3f;
    EXPECT_EQ(fade->DebugState(), "");
    fade->EnterStep();
    EXPECT_TRUE(control->alpha);
    EXPECT_FLOAT_EQ(control->alphaForTransparent, 0.3f);
    EXPECT_EQ(fade->DebugState(), "restores Model=0.5");
    fade->ExitStep();
    EXPECT_EQ(fade->DebugState(), "") << "as at load";
    EXPECT_FALSE(control->alpha);
    EXPECT_FLOAT_EQ(control->alphaForTransparent, 0.5f);
    EXPECT_FLOAT_EQ(Saved(fade), 0.5f);
    fade->ExitStep();  // a second leaving changes nothing
    EXPECT_FALSE(control->alpha);
    EXPECT_FLOAT_EQ(control->alphaForTransparent, 0.5f);
}

// Skipping at entry covers the saving and the alpha, not the leaving: the object ends opaque
// although it was transparent before the step.
TEST_F(FadeSetup, AnObjectTransparentAtEntryIsMadeOpaqueOnLeaving) {
    control->ShowTransparent();
    fade->EnterStep();
    fade->ExitStep();
    EXPECT_FALSE(control->alpha);
    EXPECT_FLOAT_EQ(control->alphaForTransparent, 0.5f) << "never saved, never changed";
}

// The 0.2 is written even though the object never turns transparent, so leaving has to restore the
// alpha of opaque objects too.
TEST_F(FadeSetup, AnInactiveObjectTakesTheAlphaWithoutTurningTransparent) {
    model->SetActive(false);
    fade->EnterStep();
    EXPECT_FALSE(control->alpha);
    EXPECT_FLOAT_EQ(control->alphaForTransparent, 0.2f);
    fade->ExitStep();
    EXPECT_FLOAT_EQ(control->alphaForTransparent, 0.5f);
}

// Entries without a leaving in between (refreshes, entries outside the step cycle) keep the
// value saved by the first: the object's alpha is by then the set-up's own.
TEST_F(FadeSetup, EntriesWithoutALeavingKeepTheFirstSave) {
    struct Case {
        const char* what;
        bool inactive;
        bool opaqueBetween;  // made opaque from its menu after the first entry
    };
    // After the first entry the alpha is 0.2. In the first case the object is transparent and
    // would be skipped anyway. In the other two it is opaque, so only the rule that the first save
    // stands keeps 0.2 from replacing 0.5.
    const Case cases[] = {{"still transparent", false, false}, {"made opaque", false, true}, {"inactive", true, false}};
    for (const Case& c : cases) {
        Reset();
        SSFadeAndHighlight* f = NewFade();
        model->SetActive(!c.inactive);
        f->EnterStep();
        if (c.opaqueBetween) control->ShowOpaque();
        f->RefreshStep();
        f->EnterStep();
        EXPECT_FLOAT_EQ(Saved(f), 0.5f) << c.what;
        f->ExitStep();
        EXPECT_FALSE(control->alpha) << c.what;
        EXPECT_FLOAT_EQ(control->alphaForTransparent, 0.5f) << c.what;
        eng::DestroyImmediate(f);
    }
}

// An inactive object stays opaque after its first listing, so the second one is not skipped.
// Saving again there would store 0.2 and leaving would restore the wrong alpha.
TEST_F(FadeSetup, AnInactiveObjectListedTwiceKeepsItsOwnAlpha) {
    fade->Transparencies = {control, control};
    model->SetActive(false);
    fade->EnterStep();
    EXPECT_FLOAT_EQ(Saved(fade), 0.5f) << "the second listing does not save the faded alpha";
    fade->ExitStep();
    EXPECT_FLOAT_EQ(control->alphaForTransparent, 0.5f);
}

// The 0.5 still held after leaving must not block the next save: the first save stands only until
// the step is left, so the second entry takes 0.7.
TEST_F(FadeSetup, AnEntryAfterALeavingSavesAfresh) {
    fade->EnterStep();
    fade->ExitStep();
    control->alphaForTransparent = 0.7f;
    fade->EnterStep();
    EXPECT_FLOAT_EQ(Saved(fade), 0.7f);
    fade->ExitStep();
    EXPECT_FLOAT_EQ(control->alphaForTransparent, 0.7f);
}

// Each highlighter gets its two calls together before the next one is reached, which gives four
// lines for two highlighters. An interrupt makes no calls, so the highlight lasts until the
// leaving.
TEST_F(FadeSetup, HighlightsEachRecordOnEntryAndUnhighlightsOnLeaving) {
    model->AddComponent<RecordingHighlight>()->tag = "h1";
    model->AddComponent<RecordingHighlight>()->tag = "h2";
    fade->highlights = {{model, eng::Color::red}};
    fade->EnterStep();
    EXPECT_EQ(TakeHighlights(),
              (Calls{"h1.unhighlight", "h1.highlight 1 0 0 1", "h2.unhighlight", "h2.highlight 1 0 0 1"}));
    fade->RefreshStep();
    EXPECT_EQ(TakeHighlights().size(), 4u) << "refresh highlights again";
    fade->InterruptStep();
    EXPECT_TRUE(TakeHighlights().empty());
    fade->ExitStep();
    EXPECT_EQ(TakeHighlights(), (Calls{"h1.unhighlight", "h2.unhighlight"}));
}

// Both lists hold an empty entry and the step is entered twice and left once, yet one warning
// comes out for the holder. The control after the empty entry is still faded.
TEST_F(FadeSetup, EmptyEntriesAreSkippedAndReportedOnce) {
    fade->Transparencies = {nullptr, control};
    fade->highlights = {StepHighlightSetup{}};
    fade->EnterStep();
    fade->ExitStep();
    fade->EnterStep();
    EXPECT_TRUE(control->alpha);
    EXPECT_EQ(NullWarnings(), 1);
}

// Copying appends to the list: the one entry already there stays at index 0 and the two copied
// ones follow at 1 and 2.
TEST_F(FadeSetup, CopiesTheHighlightsOfTheHoldersHighlightSetup) {
    fade->highlights = {{glow, eng::Color::green}};
    fade->CopyHighlightsFromSS();
    EXPECT_EQ(fade->highlights.size(), 1u) << "no highlight set-up: nothing copied";
    Setup<SSHighlightMObjs>()->highlights = {{model, eng::Color::red}, {mesh, eng::Color::blue}};
    fade->CopyHighlightsFromSS();
    ASSERT_EQ(fade->highlights.size(), 3u);
    EXPECT_EQ(fade->highlights[1].highlightable.get(), model);
    EXPECT_EQ(fade->highlights[2].color, eng::Color::blue);
}

}  // namespace
}  // namespace tomo::test
