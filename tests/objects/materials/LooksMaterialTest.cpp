// Transparency and recolouring highlights sharing one part's material-change stack.
#include <string>
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "kits/science/effects/AlterMaterialRenderQueue.h"
#include "objects/materials/MOAlphaControl.h"
#include "objects/materials/MOHighlightMesh.h"
#include "tests/objects/materials/LooksFixture.h"

namespace tomo::test {
namespace {

const eng::Color kRed{1, 0, 0, 1};

// A sequence of requests, one letter each: T transparent, O opaque, H highlight red, U unhighlight.
struct Sequence {
    // Read from left to right, with no frame between the requests.
    const char* steps;
    const char* shader;
    eng::Color shown;
    // In the cases below, 3000 goes with a transparent material on top and 2000 with an opaque
    // one.
    int queue;
    // Counts the part's own material, so 1 means that no change is left.
    size_t depth;
};

void PrintTo(const Sequence& s, std::ostream* os) { *os << s.steps; }

class LooksSequence : public LooksTest, public ::testing::WithParamInterface<Sequence> {};

// Both behaviours put their changes on the same part's stack, and either may withdraw one that
// lies under the other's. The changes above it must then be redone on the material below, and the
// cases check the outcome of that.
TEST_P(LooksSequence, TheTopMaterialAfterTheRequests) {
    eng::SceneObject* part = Part("Body_mesh");
    auto* alpha = eng::test::AddConfigured<MOAlphaControl>(*model, [&](MOAlphaControl& c) {
        c.addAlphablesAutomatically = true;
    });
    auto* highlight = model->AddComponent<MOHighlightMesh>();
    // Lets both behaviours start and find the part before the first request.
    Frames(1);
    for (const char* s = GetParam().steps; *s; ++s) {
        switch (*s) {
            case 'T': alpha->ShowTransparent(); break;
            case 'O': alpha->ShowOpaque(); break;
            case 'H': highlight->Highlight(kRed); break;
            case 'U': highlight->Unhighlight(); break;
            // An unknown letter is skipped silently, so a typing slip in a sequence shows up only
            // as a wrong result.
            default: break;
        }
    }
    auto shown = Shown(part);
    EXPECT_EQ(shown->shaderName(), GetParam().shader);
    ExpectColor(shown->color(), GetParam().shown);
    EXPECT_EQ(shown->renderQueue(), GetParam().queue);
    EXPECT_EQ(Depth(part), GetParam().depth);
    // Withdrawing and redoing changes must also stay quiet; a refused redo, for one, logs an
    // error.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0);
}

// The control's alphaForTransparent is left at its default here, which gives the 0.5.
const eng::Color kGreyHalf{kGrey.r, kGrey.g, kGrey.b, 0.5f};
const eng::Color kRedHalf{1, 0, 0, 0.5f};

// In "THO" the stack grows to own, transparent, red, which is 3. O then takes out the middle one
// and red is redone on the opaque material, leaving the opaque shader, alpha 1 and depth 2. "HTU"
// is the mirror case: red goes from below and the transparency is redone on grey, giving grey at
// 0.5. In "THH" the red shown has alpha 0.5 and the request has 1, so the second H is not taken as
// the same colour and the depth stays 3.
INSTANTIATE_TEST_SUITE_P(Stack, LooksSequence, ::testing::Values(
    Sequence{"T", "Custom/UnlitTransparent", kGreyHalf, 3000, 2},
    Sequence{"TO", "Standard", kGrey, 2000, 1},
    Sequence{"TT", "Standard", kGrey, 2000, 1},  // a second request makes it opaque
    Sequence{"H", "Custom/UnlitDiffuse", kRed, 2000, 2},
    Sequence{"HH", "Standard", kGrey, 2000, 1},  // the same colour again removes the highlight
    Sequence{"THH", "Custom/UnlitTransparent", kRedHalf, 3000, 3},  // compares unequal: stays
    Sequence{"TH", "Custom/UnlitTransparent", kRedHalf, 3000, 3},
    Sequence{"THO", "Custom/UnlitDiffuse", kRed, 2000, 2},
    Sequence{"THU", "Custom/UnlitTransparent", kGreyHalf, 3000, 2},
    Sequence{"HT", "Custom/UnlitTransparent", kRedHalf, 3000, 3},
    Sequence{"HTU", "Custom/UnlitTransparent", kGreyHalf, 3000, 2},
    Sequence{"HTO", "Custom/UnlitDiffuse", kRed, 2000, 2},
    Sequence{"HTOU", "Standard", kGrey, 2000, 1}));

// Two parts must give two list entries, and one request a depth of 2: the part's own material and
// a single change. A part listed once for each kind it matches would break the first count. No
// frame runs here, so the parts are found at the request itself.
TEST_F(LooksTest, APartOfTwoKindsIsRecolouredOnce) {
    eng::SceneObject* part = Part("Whole_Mesh");
    Part("Cover_cutted");
    auto* highlight = model->AddComponent<MOHighlightMesh>();
    highlight->Highlight(kRed);
    EXPECT_EQ(highlight->highlightObjects.size(), 2u);
    EXPECT_EQ(Depth(part), 2u);
}

// The handler is attached to the inactive part but has recorded nothing yet. Swapping the material
// to green before the first request shows that the stack's bottom entry is taken at that request,
// not when the handler was added.
TEST_F(LooksTest, AHandlerOnAPartInactiveAtStartTakesTheMaterialOfTheFirstChange) {
    eng::SceneObject* part = Part("Lid_mesh");
    part->SetActive(false);
    auto* alpha = eng::test::AddConfigured<MOAlphaControl>(*model, [&](MOAlphaControl& c) {
        c.addAlphablesAutomatically = true;
    });
    Frames(1);
    auto* handler = part->GetComponent<MOMaterialHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->stack().empty());
    part->GetComponent<eng::Renderer>()->SetSharedMaterial(Opaque({0, 1, 0, 1}));

    alpha->ShowTransparent();
    ASSERT_EQ(Depth(part), 2u);
    // Entry 0 is the part's own material, and the transparent change is built from it: the same
    // green with alpha 0.5.
    ExpectColor(handler->stack()[0].result->color(), {0, 1, 0, 1});
    ExpectColor(Shown(part)->color(), {0, 1, 0, 0.5f});
}

// Without a start, the first request has to do the preparation itself: find the part, give it a
// handler and build the submenu.
TEST_F(LooksTest, AControlOnANeverActiveObjectPreparesAtItsFirstRequest) {
    // Comes before the part and the control are added, so neither is ever active in the scene
    // until later.
    model->SetActive(false);
    eng::SceneObject* part = Part("Body_mesh");
    auto* alpha = eng::test::AddConfigured<MOAlphaControl>(*model, [&](MOAlphaControl& c) {
        c.addAlphablesAutomatically = true;
        // Differs from the default 0.5, so the shown alpha proves that the field is used.
        c.alphaForTransparent = 0.25f;
    });
    Frames(1);
    alpha->ShowTransparent();
    EXPECT_TRUE(alpha->alpha);
    ExpectColor(Shown(part)->color(), {kGrey.r, kGrey.g, kGrey.b, 0.25f});
    EXPECT_EQ(Names(Buttons(*alpha)), (std::vector<std::string>{"Show_Alpha", "Show_Opaque"}));
    EXPECT_FALSE(log.Contains("No alphables found"));

    model->SetActive(true);
    Frames(1);  // its start prepares nothing again
    // A second preparation would show as a second handler on the part.
    EXPECT_EQ(part->GetComponents<MOMaterialHandler>().size(), 1u);
    alpha->ShowOpaque();
    EXPECT_EQ(Depth(part), 1u);
}

// The render queue of the transparent material: the control's own shift, else the part's
// render-queue component's (never above 0), moved the first time only.
struct QueueCase {
    int pushback;
    // With nullopt the part has no render-queue component at all.
    std::optional<int> component;
    int queue;
};

class LooksQueue : public LooksTest, public ::testing::WithParamInterface<QueueCase> {};

// Each round makes the part transparent and then opaque again. If the shift were applied every
// time, a pushback of -10 would give 2990 in the first round and 2980 in the second.
TEST_P(LooksQueue, IsMovedOnceOverRepeatedTransparency) {
    eng::SceneObject* part = Part("Body_mesh");
    if (GetParam().component) {
        auto* alter = part->AddComponent<AlterMaterialRenderQueue>();
        alter->pushBackInQueueBy = *GetParam().component;
        alter->SetEnabled(false);  // its own shift of the renderer is not what is looked at
    }
    auto* alpha = eng::test::AddConfigured<MOAlphaControl>(*model, [&](MOAlphaControl& c) {
        // The part is listed directly, so no automatic search is needed.
        c.alphableMeshes = {part};
        c.renderQueuePushback = GetParam().pushback;
    });
    for (int i = 0; i < 4; ++i) {
        alpha->ShowTransparent();
        EXPECT_EQ(Shown(part)->renderQueue(), GetParam().queue) << "transparency " << i + 1;
        alpha->ShowOpaque();
    }
}

// The shift is added to 3000. A control shift other than 0 wins outright: -10 with -20 gives 2990,
// not 2970. The component's 7 counts as 0, so the queue stays at 3000.
INSTANTIATE_TEST_SUITE_P(Shift, LooksQueue, ::testing::Values(
    QueueCase{0, std::nullopt, 3000},
    QueueCase{-10, std::nullopt, 2990},
    QueueCase{0, -20, 2980},
    QueueCase{-10, -20, 2990},
    QueueCase{0, 7, 3000}));

// The stranger has no place under model, so neither behaviour controls it. A refused redo must
// hand back the very material it was given, hence the pointer comparison, and must not recolour
// it, hence the colour check at the end.
TEST_F(LooksTest, RedoingAChangeOnAForeignPartIsRefusedAndKeepsTheMaterial) {
    Part("Body_mesh");
    eng::SceneObject* stranger = eng::SceneObject::Create("Stranger_mesh");
    auto* alpha = eng::test::AddConfigured<MOAlphaControl>(*model, [&](MOAlphaControl& c) {
        c.addAlphablesAutomatically = true;
    });
    auto* highlight = model->AddComponent<MOHighlightMesh>();
    auto orig = Opaque(kRed);
    for (IMaterialChanger* changer : std::vector<IMaterialChanger*>{alpha, highlight}) {
        // Cleared for each changer, so the second cannot pass on the error logged by the first.
        log.Clear();
        EXPECT_EQ(changer->RedoChanges({changer, Opaque(kGrey)}, orig, stranger), orig);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Asked to redo changes to an object I do not control!"));
    }
    ExpectColor(orig->color(), kRed);
}

TEST_F(LooksTest, NamedMessagesReachTheRequests) {
    eng::SceneObject* part = Part("Body_mesh");
    eng::test::AddConfigured<MOAlphaControl>(*model, [](MOAlphaControl& c) { c.addAlphablesAutomatically = true; });
    model->AddComponent<MOHighlightMesh>();
    Frames(1);
    model->SendMessage("ShowTransparent");
    model->SendMessage("HighlightWithHex", std::string("#00FF00"));
    // The green comes from the highlight and the 0.5 from the transparency. After ShowOpaque the
    // alpha is 1, because the six digits took over the highlighter's opaque last colour.
    ExpectColor(Shown(part)->color(), {0, 1, 0, 0.5f});
    model->SendMessage("ShowOpaque");
    ExpectColor(Shown(part)->color(), {0, 1, 0, 1});
    model->SendMessage("Unhighlight");
    EXPECT_EQ(Depth(part), 1u);
    EXPECT_FALSE(log.Contains("has no receiver"));
}

// The control does not search by default, while the highlighter does and has to be told not to.
// The part's name would match a search, so a depth of 0 shows that none took place.
TEST_F(LooksTest, WithoutPartsTheBehavioursWarnAndChangeNothing) {
    auto* alpha = model->AddComponent<MOAlphaControl>();
    auto* highlight = eng::test::AddConfigured<MOHighlightMesh>(*model, [&](MOHighlightMesh& c) {
        c.addHighlightsAutomatically = false;
    });
    Part("Body_mesh");
    Frames(1);
    alpha->ShowTransparent();
    highlight->Highlight(kRed);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No alphables found for Model"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No highlight found for Model"));
    EXPECT_EQ(Depth(model->FindChild("Body_mesh")), 0u);
}

}  // namespace
}  // namespace tomo::test
