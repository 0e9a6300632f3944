// Highlighting model objects for a step through their highlighters.
#include <gtest/gtest.h>

#include "lessons/setups/model/SSHighlightMObjs.h"
#include "objects/behaviours/MOShowCutted.h"
#include "objects/materials/MOHighlightMesh.h"
#include "tests/lessons/setups/model/ModelSetupFixture.h"

namespace tomo::test {
namespace {

using Calls = std::vector<std::string>;

// The set-up lists the model in red. Highlighters are added by each test, after the set-up was
// given its list, so they are looked up when an operation runs.
class HighlightSetup : public ModelSetupTest {
protected:
    HighlightSetup() {
        setup = Setup<SSHighlightMObjs>();
        setup->highlights = {{model, eng::Color::red}};
    }
    SSHighlightMObjs* setup = nullptr;
};

// One highlighter serves all rows, so it is unhighlighted before each row takes its starting
// colour. Entry and refresh end in red even from green, leaving ends in off, and an interrupt
// keeps what it finds.
TEST_F(HighlightSetup, EachOperationFromEachStartingHighlight) {
    auto* h = model->AddComponent<MOHighlightMesh>();
    Frames(1);
    struct Row {
        const char* start;  // "off", "red" or "green"
        Op op;
        const char* after;
    };
    const Row rows[] = {
        {"off", Op::Enter, "red"},     {"red", Op::Enter, "red"},     {"green", Op::Enter, "red"},
        {"red", Op::Exit, "off"},      {"off", Op::Exit, "off"},      {"red", Op::Refresh, "red"},
        {"green", Op::Refresh, "red"}, {"green", Op::Interrupt, "green"}, {"off", Op::Interrupt, "off"},
    };
    // Any colour other than the two used here gives "?", which matches no row and so fails.
    auto shown = [h] {
        if (!h->isHighlighted()) return std::string("off");
        if (h->highlightColor == eng::Color::red) return std::string("red");
        return std::string(h->highlightColor == eng::Color::green ? "green" : "?");
    };
    for (const Row& r : rows) {
        h->Unhighlight();
        const std::string start = r.start;
        if (start != "off") h->Highlight(start == "red" ? eng::Color::red : eng::Color::green);
        Apply(*setup, r.op);
        EXPECT_EQ(shown(), r.after) << Name(r.op) << " from " << r.start;
    }
}

// Expects the order of the list first, then that of the components on each object. Both leavings
// record the same three lines, so unhighlighting is not held back when nothing is lit.
TEST_F(HighlightSetup, CallsEveryHighlighterInComponentOrderAndNothingElse) {
    model->AddComponent<RecordingHighlight>()->tag = "first";
    model->AddComponent<MOShowCutted>();  // a menu behaviour that does not highlight
    model->AddComponent<RecordingHighlight>()->tag = "second";
    auto* other = eng::SceneObject::Create("Other");
    other->AddComponent<RecordingHighlight>()->tag = "other";
    // 0.5 and 0.25 are exact as floats, so they print without rounding digits in the expected
    // line.
    setup->highlights.push_back({other, eng::Color{0, 0.5f, 1, 0.25f}});
    setup->EnterStep();
    EXPECT_EQ(TakeHighlights(),
              (Calls{"first.unhighlight", "first.highlight 1 0 0 1", "second.unhighlight", "second.highlight 1 0 0 1",
                     "other.unhighlight", "other.highlight 0 0.5 1 0.25"}));
    setup->ExitStep();
    setup->ExitStep();
    EXPECT_EQ(TakeHighlights(), (Calls{"first.unhighlight", "second.unhighlight", "other.unhighlight",
                                       "first.unhighlight", "second.unhighlight", "other.unhighlight"}));
}

// The glow part has no highlighter and causes no warning. The two empty entries, met over three
// operations, give one warning between them, and the second count shows that no other warning was
// logged.
TEST_F(HighlightSetup, AnObjectWithoutHighlightersOrAnEmptyEntryIsLeftAlone) {
    setup->highlights = {{glow, eng::Color::red}, StepHighlightSetup{}, StepHighlightSetup{}};
    setup->EnterStep();
    setup->RefreshStep();
    setup->ExitStep();
    EXPECT_EQ(NullWarnings(), 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace tomo::test
