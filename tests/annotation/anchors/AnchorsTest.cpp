/*
 * Drives the annotation manager in the scene set up by the shared fixture and checks the life of
 * an anchor. GetAnchor finds or makes an anchor for the current view, strokes and notes fill it,
 * and EndEdit keeps it or drops it if empty. Later tests send the anchors through Serialize and
 * Restore, where each one returns to its identified object, waits for that object, or lands on a
 * virtual anchor. The closing tests work on the selector, by pointer and by camera distance. Many
 * checks run a frame first, because selectors and destroyed objects are looked at after the scene
 * has updated.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "annotation/PObjectReference.h"
#include "annotation/PersistenceManager.h"
#include "annotation/XmlManipulator.h"
#include "annotation/anchors/AnnotationSceneHost.h"
#include "annotation/anchors/HexColour.h"
#include "annotation/notes/UIAnnText.h"
#include "camera/core/MCALockCamera.h"
#include "engine/input/Input.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/text/Text.h"
#include "lessons/TrackManager.h"
#include "services/AnalyticsManager.h"
#include "tests/annotation/AnnotationFixture.h"

namespace tomo::test {
namespace {

using eng::Vector3;

// The camera at `distance` from the origin, turned `degrees` about the vertical from -Z.
Vector3 Orbit(float degrees, float distance) {
    // Zero degrees gives (0, 0, -distance), the side the first anchor is made from, so the angle
    // is also the turn away from that anchor.
    float r = degrees * 3.14159265f / 180;
    return {std::sin(r) * distance, 0, -std::cos(r) * distance};
}

struct CloseCase {
    const char* name;
    float degrees, distance;  // where the camera goes after the anchor was made at 10 on -Z
    bool close;
};

// Each table row runs as its own test with a new fixture, so an anchor made for one case can't be
// reused by the next.
class Closeness : public AnnotationTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closeness, ReusesTheAnchorOfANearbyView) {
    const CloseCase& c = GetParam();
    AnnotationAnchor* a = Manager().GetAnchor();
    ASSERT_NE(a, nullptr);
    CamAt(Orbit(c.degrees, c.distance));
    EXPECT_EQ(Manager().IsClose(a), c.close) << c.name;
}

// The rows bracket both limits. Turning 4 degrees still counts as close and 6 does not. For
// distance, 10 / 1.9 is about 5.26 and passes, as does 15, while exactly 5 and exactly 20 fail, so
// a factor of two is already too much in either direction.
INSTANTIATE_TEST_SUITE_P(Table, Closeness,
                         ::testing::Values(CloseCase{"4 degrees, 1.9 times nearer", 4, 10 / 1.9f, true},
                                           CloseCase{"6 degrees", 6, 10, false},
                                           CloseCase{"exactly twice nearer", 0, 5, false},
                                           CloseCase{"a little farther", 2, 15, true},
                                           CloseCase{"exactly twice farther", 0, 20, false}));

TEST_F(AnnotationTest, AnOrthographicCameraReusesAnyShowingAnchorAndMakesFixedOnes) {
    camera->orthographic = true;
    AnnotationAnchor* a = Manager().GetAnchor();
    ASSERT_NE(dynamic_cast<AnnotationAnchorFixed*>(a), nullptr);
    Stroke(a, {0, 0, -5}, {1, 0, -5});
    // With a perspective camera this view would need a new anchor: it is turned 40 degrees and is
    // more than three times nearer. The orthographic camera must reuse the old one all the same.
    CamAt(Orbit(40, 3));
    EXPECT_EQ(Manager().GetAnchor(), a);
    Vector3 before = camObject->transform()->position();
    Manager().StartEdit(a);
    ExpectNear(camObject->transform()->position(), before);  // selection leaves the camera alone
    Frames(1);
    // A fixed anchor still has no selector after a frame, unlike the ordinary anchors in the tests
    // below.
    EXPECT_EQ(a->selector.get(), nullptr);
}

TEST_F(AnnotationTest, WithoutATargetThereIsNoNewAnchor) {
    cam->UnSelect(true);
    eng::LogCapture capture;
    EXPECT_EQ(Manager().GetAnchor(), nullptr);
    EXPECT_TRUE(capture.Contains("no selected object"));
    // With no anchor to be had, both calls must do nothing, and above all not leave the editing
    // state switched on.
    Manager().StartEdit();
    Manager().AddText();
    EXPECT_FALSE(AnnotationManagerMk2::editing());
}

TEST_F(AnnotationTest, WithoutATargetTheScenesHostIsAnnotatedUntilSomethingIsSelected) {
    cam->UnSelect(true);
    eng::SceneObject* plot = eng::SceneObject::Create("Plot");
    plot->AddComponent<AnnotationSceneHost>();
    AnnotationAnchor* onPlot = Manager().GetAnchor();
    ASSERT_NE(onPlot, nullptr);
    EXPECT_EQ(onPlot->gameObject(), plot);
    Stroke(onPlot, {0, 0, -5}, {1, 0, -5});
    // The host's anchor is reused for the same view, just as a selected object's would be.
    EXPECT_EQ(Manager().GetAnchor(), onPlot);
    // A selection takes precedence over the scene's host, even though the host already has an
    // anchor for this view.
    cam->Select(host);
    AnnotationAnchor* onHeart = Manager().GetAnchor();
    ASSERT_NE(onHeart, nullptr);
    EXPECT_EQ(onHeart->gameObject(), host);
}

TEST_F(AnnotationTest, NamesFollowTheHost) {
    AnnotationAnchor* a = Manager().GetAnchor();
    std::vector<std::string> notes;
    for (int i = 0; i < 3; ++i) notes.push_back(a->AddText()->gameObject()->name);
    // The note names are the host's name, a fixed middle part and a three-digit counter that
    // starts at 000.
    EXPECT_EQ(notes, (std::vector<std::string>{"HeartTextAnn000", "HeartTextAnn001", "HeartTextAnn002"}));
    Frames(1);
    ASSERT_NE(a->selector.get(), nullptr);
    EXPECT_EQ(a->selector->gameObject()->name, "HeartAnnotation");
    EXPECT_FALSE(a->selector->gameObject()->activeSelf());  // offered once the edit ends
}

TEST_F(AnnotationTest, AnAnchorLiesHalfwayToThePointLookedAt) {
    AnnotationAnchor* a = Manager().GetAnchor();
    ExpectNear(a->lookThrough, {0, 0, -10});
    ExpectNear(a->anchorPosition, {0, 0, 0});
    // The camera is at z -10 and looks at the origin, so the midpoint is z -5 and the drawing
    // distance is 5. Scale is that distance over 6, about 0.83, and the stroke width is 0.2 times
    // the scale, about 0.167.
    ExpectNear(a->position, {0, 0, -5});
    EXPECT_FLOAT_EQ(a->scale, 5.0f / 6);
    EXPECT_FLOAT_EQ(a->drawer->distance, 5);
    EXPECT_FLOAT_EQ(a->drawer->width, 0.2f * 5 / 6);
}

TEST_F(AnnotationTest, EditingLocksTheCameraAndEndingAnEmptyEditRemovesTheAnchor) {
    AnnotationAnchor* a = Manager().GetAnchor();
    Manager().StartEdit(a);
    EXPECT_TRUE(AnnotationManagerMk2::editing());
    EXPECT_FALSE(cam->canSelect);
    EXPECT_TRUE(Manager().cameraLock->enabled());
    // The anchor has neither strokes nor notes at this point, so ending the edit removes it and
    // also undoes the camera lock and the selection ban.
    Manager().EndEdit(true);
    EXPECT_FALSE(AnnotationManagerMk2::editing());
    EXPECT_TRUE(cam->canSelect);
    EXPECT_FALSE(Manager().cameraLock->enabled());
    EXPECT_TRUE(Manager().Anchors().empty());
}

TEST_F(AnnotationTest, ANoteWhoseObjectWasDestroyedNoLongerCounts) {
    AnnotationAnchor* a = Manager().GetAnchor();
    UIAnnText* note = a->AddText();
    EXPECT_FALSE(a->Empty());
    // The note's object is destroyed directly, without telling the anchor, so Empty has to judge
    // by the notes still alive and not by how many were added.
    eng::Destroy(note->gameObject());
    Frames(1);
    EXPECT_TRUE(a->Empty());
}

TEST_F(AnnotationTest, EditingEndsWithTheScene) {
    Manager().StartEdit(Manager().GetAnchor());
    ASSERT_TRUE(AnnotationManagerMk2::editing());
    // The editing flag is read without a manager instance and could outlive the scene, so
    // destroying the manager has to reset it.
    eng::Destroy(Manager().gameObject());
    Frames(1);
    EXPECT_FALSE(AnnotationManagerMk2::editing());
}

TEST_F(AnnotationTest, EachStepShowsItsOwnAnchors) {
    TrackManager::instance().AddTracksFromText("#T\nL@Lab\n\tP@Lab\n\t\ta@Lab\n\t\tb@Lab\n");
    // The track has to be current before GetAnchor runs, because the anchor takes the open step as
    // its stepId when it is made. That step is a, the first one in the text.
    TrackManager::trackToUse() = "T";
    TrackManager::SetupTrack();
    TrackManager::GetCurrentTrack();
    AnnotationAnchor* a = Manager().GetAnchor();
    ASSERT_EQ(a->stepId, "a");
    // The stroke and the note keep the anchor from being removed as empty when the edit ends, and
    // give ShowStep something to hide.
    Stroke(a, {0, 0, -5}, {1, 0, -5});
    UIAnnText* note = a->AddText();
    Manager().EndEdit(false);
    Frames(1);
    auto* line = a->drawer->lines.lines[0]->lineRenderer->gameObject();
    AnnotationManagerMk2::ShowStep("b");
    EXPECT_FALSE(line->activeSelf());
    EXPECT_FALSE(note->gameObject()->activeSelf());
    EXPECT_FALSE(a->selector->gameObject()->activeSelf());
    AnnotationManagerMk2::ShowStep("a");
    EXPECT_TRUE(line->activeSelf());
    EXPECT_TRUE(note->gameObject()->activeSelf());
    EXPECT_TRUE(a->selector->gameObject()->activeSelf());
}

struct ColourCase {
    const char* code;
    bool withAlpha;
    eng::Color expected;
    bool warns;
};

class Colours : public AnnotationTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(Colours, ReadCodesAndFallBackToBlue) {
    const ColourCase& c = GetParam();
    eng::LogCapture capture;
    eng::Color got = HexColourOrBlue(c.code, c.withAlpha);
    // The tolerance of 0.002 is about half of one step in a byte channel (1/255 is about 0.0039),
    // so a value one step off still fails.
    EXPECT_NEAR(got.r, c.expected.r, 0.002f) << c.code;
    EXPECT_NEAR(got.g, c.expected.g, 0.002f) << c.code;
    EXPECT_NEAR(got.b, c.expected.b, 0.002f) << c.code;
    EXPECT_NEAR(got.a, c.expected.a, 0.002f) << c.code;
    EXPECT_EQ(capture.Count(eng::LogLevel::Warning) > 0, c.warns) << c.code;
}

// The hash sign and the letter case don't matter. Hex 80 is 128, and 128 / 255 is about 0.502.
// With withAlpha off, the last two of eight digits are ignored without a warning, and with it on,
// a six-digit code gets alpha 1. The three-digit short form is not accepted: like the non-hex
// letters, it gives opaque blue and a warning.
INSTANTIATE_TEST_SUITE_P(Table, Colours,
                         ::testing::Values(ColourCase{"#FF8000", false, {1, 0.502f, 0, 1}, false},
                                           ColourCase{"FF8000", false, {1, 0.502f, 0, 1}, false},
                                           ColourCase{"#00FF0080", true, {0, 1, 0, 0.502f}, false},
                                           ColourCase{"#00FF0080", false, {0, 1, 0, 1}, false},
                                           ColourCase{"00ff00", true, {0, 1, 0, 1}, false},
                                           ColourCase{"0f0", true, {0, 0, 1, 1}, true},
                                           ColourCase{"#GG0000", false, {0, 0, 1, 1}, true},
                                           ColourCase{"", false, {0, 0, 1, 1}, true}));

TEST_F(AnnotationTest, AColourChangeLeavesStrokesAlreadyDrawn) {
    AnnotationAnchor* a = Manager().GetAnchor();
    Manager().StartEdit(a);
    Manager().StartDraw(false);
    Stroke(a, {0, 0, -5}, {1, 0, -5});
    // Makes the stroke share the drawer's material, which is the situation at risk. SetColour must
    // give the drawer a different material, since recolouring the shared one would take the
    // stroke's blue channel from 1 to 0.
    a->drawer->lines.lines[0]->thisMaterial = a->drawer->targetMaterial;
    Manager().SetColour("#FF8000");
    EXPECT_NEAR(a->targetColor.g, 0.502f, 0.002f);
    EXPECT_EQ(a->drawer->targetMaterial->color().r, 1);
    EXPECT_EQ(a->drawer->lines.lines[0]->thisMaterial->color().b, 1);  // still blue
}

TEST_F(AnnotationTest, ToolsAreReported) {
    AnnotationAnchor* a = Manager().GetAnchor();
    Manager().StartEdit(a);
    Manager().StartDraw(true);
    Manager().StartDraw(false);
    Manager().AddText();
    AnalyticsManager* analytics = AnalyticsManager::existing();
    ASSERT_NE(analytics, nullptr);
    // Three tool calls above leave a count of two, so not every call is a use of its own. The
    // latest report is the note's.
    EXPECT_EQ(analytics->toolUses, 2);
    EXPECT_EQ(analytics->lastTool.tool, "TextAnnotation");
    EXPECT_EQ(analytics->lastTool.path, "/");  // no scene reported, no step open
}

// --- saving and restoring ---------------------------------------------------------------------

class Saving : public AnnotationTest {
protected:
    // An anchor with two strokes and a note on `on`, seen from the camera's place.
    AnnotationAnchor* Annotate(eng::SceneObject* on, const std::string& note) {
        cam->Select(on);
        AnnotationAnchor* a = Manager().GetAnchor();
        // The two strokes have different point counts, 5 and 7, so a check after a restore can
        // tell them apart and notice a changed order.
        Stroke(a, a->position, a->position + Vector3{1, 0, 0}, 5);
        Stroke(a, a->position, a->position + Vector3{0, 1, 0}, 7);
        UIAnnText* t = a->AddText();
        // The input field and the shown text are both set, so the two agree whichever of them is
        // saved or compared.
        t->inputField->SetText(note);
        t->targetText->text = note;
        Manager().EndEdit(false);
        return a;
    }
    static std::vector<std::string> Names(const std::vector<AnnotationAnchor*>& anchors) {
        std::vector<std::string> out;
        for (auto* a : anchors) out.push_back(a->gameObject()->name);
        return out;
    }
};

TEST_F(Saving, AnchorsOnUnidentifiedObjectsComeBackOnVirtualAnchors) {
    Annotate(host, "first");
    // Seen from here the view is turned by about 20.6 degrees (3 sideways against 8 back), well
    // past the closeness limit, so the next Annotate makes a second anchor and doesn't add to the
    // first.
    CamAt({3, 0, -8});
    AnnotationAnchor* second = Annotate(host, "second");
    // Copied before Restore, which replaces the anchors, so the old pointer isn't needed
    // afterwards.
    Vector3 point = second->anchorPosition;
    std::string text = Manager().Serialize();
    ASSERT_TRUE(Manager().Restore(text));
    Frames(1);
    auto anchors = Manager().Anchors();
    EXPECT_EQ(Names(anchors), (std::vector<std::string>{"VirtualAnchor000", "VirtualAnchor001"}));
    ExpectNear(anchors[1]->gameObject()->transform()->position(), point);
    EXPECT_EQ(anchors[1]->drawer->lines.lines.size(), 2u);
    EXPECT_EQ(anchors[1]->drawer->lines.lines[1]->points.size(), 7u);
    ASSERT_EQ(anchors[1]->LiveTexts().size(), 1u);
    EXPECT_EQ(anchors[1]->LiveTexts()[0]->targetText->text, "second");
}

TEST_F(Saving, AnchorsOnIdentifiedObjectsWaitForThem) {
    host->AddComponent<PObjectReference>()->IdU = "heart0000001";
    Annotate(host, "on the heart");
    std::string text = Manager().Serialize();
    EXPECT_NE(text.find("<anchorIdU>heart0000001</anchorIdU>"), std::string::npos);

    // A new scene where the object registers after the restore.
    eng::Destroy(host);
    Frames(1);
    ASSERT_TRUE(Manager().Restore(text));
    EXPECT_TRUE(Manager().Anchors().empty());
    // With no object of that id in the scene, the anchor's state is parked under the id and no
    // anchor is built yet.
    ASSERT_EQ(Manager().toRestoreLater.count("heart0000001"), 1u);
    eng::SceneObject* late = eng::SceneObject::Create("Heart2");
    // Registering the id builds the parked anchor at once, with no frame in between, and empties
    // the waiting list. The new object has another name, so the id alone makes the match.
    PersistenceManager::RegisterReference(late, "heart0000001");
    ASSERT_EQ(Manager().Anchors().size(), 1u);
    EXPECT_EQ(Manager().Anchors()[0]->gameObject(), late);
    EXPECT_TRUE(Manager().toRestoreLater.empty());
    EXPECT_EQ(Manager().Anchors()[0]->LiveTexts()[0]->targetText->text, "on the heart");
}

// A flat view with nothing selected: the scene's identified host keeps its anchors through the
// saved state, back on the host rather than on a virtual anchor.
TEST_F(Saving, AnchorsOnTheScenesHostComeBackOnIt) {
    cam->UnSelect(true);
    camera->orthographic = true;
    eng::SceneObject* plot = eng::SceneObject::Create("Plot");
    plot->AddComponent<PObjectReference>()->IdU = "plot00000001";
    plot->AddComponent<AnnotationSceneHost>();
    Frames(1);
    AnnotationAnchor* a = Manager().GetAnchor();
    ASSERT_NE(a, nullptr);
    Stroke(a, {0, 0, -5}, {2, 1, -5}, 9);
    UIAnnText* note = a->AddText();
    note->inputField->SetText("vertex");
    note->targetText->text = "vertex";
    Manager().EndEdit(true);
    const std::string text = Manager().Serialize();
    EXPECT_NE(text.find("<anchorIdU>plot00000001</anchorIdU>"), std::string::npos);
    // The plot still exists and is identified, so its anchor is rebuilt during the restore and
    // doesn't have to wait for a registration.
    ASSERT_TRUE(Manager().Restore(text));
    Frames(1);
    auto anchors = Manager().Anchors();
    ASSERT_EQ(anchors.size(), 1u);
    EXPECT_EQ(anchors[0]->gameObject(), plot);
    ASSERT_EQ(anchors[0]->drawer->lines.lines.size(), 1u);
    EXPECT_EQ(anchors[0]->drawer->lines.lines[0]->points.size(), 9u);
    ASSERT_EQ(anchors[0]->LiveTexts().size(), 1u);
    EXPECT_EQ(anchors[0]->LiveTexts()[0]->targetText->text, "vertex");
}

TEST_F(Saving, ATextThatDoesNotReadChangesNothing) {
    Annotate(host, "kept");
    // Puts a waiting anchor in place by hand, so the test can show that a refused text leaves both
    // the live and the waiting anchors as they were.
    Manager().toRestoreLater["someone"] = {AnnotationAnchorSS{}};
    eng::LogCapture capture;
    // This is well-formed XML with the right root, but its scale is not an acceptable number. The
    // whole text has to be read before anything is cleared, or the kept anchor would be lost.
    EXPECT_FALSE(Manager().Restore("<AnnotationManagerMk2SS><panels><AnnotationAnchorSS><scale>nan</scale>"
                                   "</AnnotationAnchorSS></panels></AnnotationManagerMk2SS>"));
    EXPECT_FALSE(Manager().Restore("not xml"));
    EXPECT_TRUE(capture.Contains("Annotation restore refused"));
    EXPECT_EQ(Manager().Anchors().size(), 1u);
    EXPECT_EQ(Manager().toRestoreLater.size(), 1u);
    // A good text clears the waiting anchors too.
    ASSERT_TRUE(Manager().Restore(XmlManipulator::SerializeObject(AnnotationManagerMk2SS{})));
    EXPECT_TRUE(Manager().Anchors().empty());
    EXPECT_TRUE(Manager().toRestoreLater.empty());
}

TEST_F(Saving, CountsAreCappedOnRestore) {
    AnnotationManagerMk2SS state;
    AnnotationAnchorSS a;
    // Five notes over the limit: the restore still succeeds, drops the surplus and logs it. The
    // drawer's depth of 5000 is likewise brought down to its maximum and doesn't cause a refusal.
    a.texts.resize(AnnotationLimits::maxNotes + 5);
    a.lineDrawer.depth = 5000;
    state.panels.push_back(a);
    eng::LogCapture capture;
    ASSERT_TRUE(Manager().Restore(XmlManipulator::SerializeObject(state)));
    ASSERT_EQ(Manager().Anchors().size(), 1u);
    EXPECT_EQ(Manager().Anchors()[0]->LiveTexts().size(), AnnotationLimits::maxNotes);
    EXPECT_EQ(Manager().Anchors()[0]->drawer->depth, MouseLineDraw::maxDepth);
    EXPECT_TRUE(capture.Contains("notes beyond"));
}

TEST_F(Saving, AnOrthographicRestoreMakesFixedAnchors) {
    Annotate(host, "flat");
    std::string text = Manager().Serialize();
    // Switched after saving, so the kind of anchor follows the camera at the time of the restore
    // and not the one it was saved under.
    camera->orthographic = true;
    ASSERT_TRUE(Manager().Restore(text));
    ASSERT_EQ(Manager().Anchors().size(), 1u);
    EXPECT_NE(dynamic_cast<AnnotationAnchorFixed*>(Manager().Anchors()[0]), nullptr);
}

TEST_F(Saving, TheManagerIsAParticipantOfTheStore) {
    Annotate(host, "stored");
    std::string store = PersistenceManager::Serialize("Class", "obs");
    auto data = PersistenceManager::GetData(store);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->serialItens.size(), 1u);
    // The manager's entry comes last in its scene's list. Its serial is a complete document, read
    // here as a record of its own.
    const IdSerial& entry = data->serialItens[0].back();
    EXPECT_EQ(*entry.id, "AnnManMk2StateManager");
    auto state = XmlManipulator::DeserializeObject<AnnotationManagerMk2SS>(*entry.serial);
    ASSERT_TRUE(state);
    ASSERT_EQ(state->panels.size(), 1u);
    EXPECT_EQ(state->panels[0].texts[0].text, "stored");
    EXPECT_TRUE(Manager().KeepOnSceneChange());
}

}  // namespace
}  // namespace tomo::test

namespace tomo::test {
namespace {

TEST_F(AnnotationTest, AClickOnTheSelectorEditsItsAnchorAgain) {
    AnnotationAnchor* a = Manager().GetAnchor();
    a->AddText();
    Frames(1);
    // Ending the edit brings up the selector. The note keeps the anchor from being removed as
    // empty.
    Manager().EndEdit(true);
    ASSERT_TRUE(a->selector->gameObject()->activeInHierarchy());
    eng::Vector3 p = camera->WorldToScreenPoint(a->selector->position());
    // Move, press and release each get their own frame, so the scene sees a pointer already over
    // the selector and then a full click, not all three at once.
    eng::Input::Feed().PointerMove({p.x, p.y});
    Frames(1);
    eng::Input::Feed().PointerButton(0, true);
    Frames(1);
    eng::Input::Feed().PointerButton(0, false);
    Frames(1);
    EXPECT_TRUE(AnnotationManagerMk2::editing());
    // The click must reopen the same anchor and not make a new one for the view.
    EXPECT_EQ(Manager().currentAnchor.get(), a);
}

}  // namespace
}  // namespace tomo::test

namespace tomo::test {
namespace {

// The selector's height on screen, from its drawn quad's top and bottom edges.
float SelectorPixels(eng::Camera* camera, eng::Transform* selector) {
    // The scale's y is the quad's full height, so half of it along the up direction reaches an
    // edge from the centre.
    const eng::Vector3 half = selector->up() * (selector->lossyScale().y * 0.5f);
    return std::abs(camera->WorldToScreenPoint(selector->position() + half).y -
                    camera->WorldToScreenPoint(selector->position() - half).y);
}

// Zoomed out the selector keeps its made size; as the camera comes close it is drawn smaller
// than its made size would be, never taller than its share of the view, and it grows back.
TEST_F(AnnotationTest, TheSelectorsScreenSizeStaysBoundedAsTheCameraComesClose) {
    AnnotationAnchor* a = Manager().GetAnchor();
    a->AddText();
    Frames(1);
    Manager().EndEdit(true);
    eng::Transform* selector = a->selector.get();
    ASSERT_TRUE(selector->gameObject()->activeInHierarchy());
    // Gives the selector a frame on show before its size is taken as the made size.
    Frames(1);
    const eng::Vector3 made = selector->localScale();
    const float most = AnnotationAnchor::kSelectorMostViewShare * static_cast<float>(camera->pixelHeight());
    EXPECT_LT(SelectorPixels(camera, selector), most);
    // Taken once from the starting place, so every gap below lies on the same line of sight.
    const eng::Vector3 toward = (selector->position() - camObject->transform()->position()).normalized();
    // At a constant size the drawn height would grow about twentyfold from a gap of 2 to one of
    // 0.1, so the scale has to shrink with the distance to stay under the limit.
    for (float gap : {2.0f, 0.5f, 0.1f}) {
        camObject->transform()->SetPosition(selector->position() - toward * gap);
        camObject->transform()->LookAt(selector->position());
        Frames(1);
        // The factor 1.001 leaves room for rounding when the height sits right at the limit.
        EXPECT_LE(SelectorPixels(camera, selector), most * 1.001f) << "at " << gap;
    }
    CamAt({0, 0, -10});
    Frames(1);
    // The full size must return, which holds only if each frame scales from the made size.
    // Shrinking the current scale again and again would leave it small.
    ExpectNear(selector->localScale(), made);
}

}  // namespace
}  // namespace tomo::test
