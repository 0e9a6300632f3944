// Rectangles of anchored, stretched, nested and layout-driven objects from JSON templates,
// checked against values worked out by hand for an 800 x 600 screen.
#include <functional>

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/ui/layout/Layout.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace eng::test {

// Lays its own subtree out again from inside the running pass, as a controller that rebuilds a
// part of the interface while it is driven may do.
class NestedRebuild : public Behaviour, public ILayoutSelfController {
    TOMO_COMPONENT(NestedRebuild)
    int rebuilds = 0;
    bool inside = false;
    void SetLayoutHorizontal() override {
        if (inside) return;
        inside = true;
        ++rebuilds;
        LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(this));
        inside = false;
    }
    void SetLayoutVertical() override {}
};
TOMO_REGISTER(NestedRebuild, Behaviour)

namespace {

class RectLayoutTest : public UiTest {};

void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1, const std::string& what) {
    EXPECT_NEAR(r.xMin(), x0, 1e-3) << what;
    EXPECT_NEAR(r.yMin(), y0, 1e-3) << what;
    EXPECT_NEAR(r.xMax(), x1, 1e-3) << what;
    EXPECT_NEAR(r.yMax(), y1, 1e-3) << what;
}

const char* kAnchored = R"([
  {"name": "TopLeft", "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
     "pivot": [0, 1], "anchoredPosition": [10, -20], "sizeDelta": [100, 50]}},
  {"name": "Stretched", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
     "sizeDelta": [-40, -60], "anchoredPosition": [-10, -10]},
   "children": [
     {"name": "Nested", "transform": {"type": "RectTransform", "sizeDelta": [40, 20], "anchoredPosition": [5, 5]}}
   ]},
  {"name": "LowerRightQuarter", "transform": {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 0.5],
     "sizeDelta": [0, 0]}}
])";

TEST_F(RectLayoutTest, AnchoredStretchedAndNestedRectangles) {
    SceneObject* root = Load(CanvasJson("Canvas", 0, kAnchored));
    struct Case {
        const char* path;
        float x0, y0, x1, y1;
    } cases[] = {
        {"TopLeft", 10, 530, 110, 580},
        // offsets (10, 20) and (-30, -40) from the screen's edges
        {"Stretched", 10, 20, 770, 560},
        // centre of the parent (390, 290) moved by (5, 5), size 40 x 20
        {"Stretched/Nested", 375, 285, 415, 305},
        {"LowerRightQuarter", 400, 0, 800, 300},
    };
    for (const auto& c : cases) ExpectRect(WorldRect(root, c.path), c.x0, c.y0, c.x1, c.y1, c.path);
    EXPECT_EQ(Rt(root, "Stretched")->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(Rt(root, "Stretched")->offsetMax(), (Vector2{-30, -40}));
    EXPECT_EQ(Rt(root, "Stretched")->rect(), (Rect{-380, -270, 760, 540}));
}

TEST_F(RectLayoutTest, ScreenChangesAndScalerMoveStretchedChildren) {
    SceneObject* root = Load(CanvasJson("Canvas", 0, kAnchored,
        R"(, {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [400, 300]})"));
    // Scale 2: the canvas is 400 x 300 units, each unit two pixels.
    ExpectRect(WorldRect(root, "TopLeft"), 20, 460, 220, 560, "scaled");
    EXPECT_EQ(Rt(root, "Stretched")->rect().size(), (Vector2{360, 240}));
    ui::SetScreenSize({1600, 600});  // width doubles; matching width gives scale 4
    Frames(1);
    EXPECT_NEAR(root->GetComponent<Canvas>()->scaleFactor(), 4.0f, 1e-4);
    EXPECT_EQ(Rt(root, "")->rect().size(), (Vector2{400, 150}));
}

// Code that sizes by the screen runs before the frame's layout pass: right after a screen change
// the canvas's units are those the pass will give it, not the last frame's.
TEST_F(RectLayoutTest, TheScreenInCanvasUnitsFollowsTheScreenBeforeTheLayoutPass) {
    SceneObject* root = Load(CanvasJson("Canvas", 0, kAnchored,
        R"(, {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [400, 300]})"));
    SceneObject* nested = root->FindDescendant("Nested", true);
    EXPECT_EQ(Canvas::ScreenSizeInUnits(nested), (Vector2{400, 300}));
    ui::SetScreenSize({1600, 600});  // matching width: scale 4, no layout pass yet
    EXPECT_NEAR(root->GetComponent<Canvas>()->ScreenScaleFactor(), 4.0f, 1e-4);
    EXPECT_NEAR(Canvas::ScreenSizeInUnits(nested).x, 400, 1e-3);
    EXPECT_NEAR(Canvas::ScreenSizeInUnits(nested).y, 150, 1e-3);
    // Off any canvas, or on a world canvas, the screen is in pixels.
    EXPECT_EQ(Canvas::ScreenSizeInUnits(nullptr), (Vector2{1600, 600}));
    root->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    EXPECT_EQ(Canvas::ScreenSizeInUnits(nested), (Vector2{1600, 600}));
}

TEST_F(RectLayoutTest, EditsKeepTheOtherEdgesWhereTheyAre) {
    SceneObject* root = Load(CanvasJson("Canvas", 0, kAnchored));
    RectTransform* s = Rt(root, "Stretched");
    s->SetOffsetMin({0, 0});
    ExpectRect(WorldRect(root, "Stretched"), 0, 0, 770, 560, "offsetMin");
    s->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);  // around the pivot
    ExpectRect(WorldRect(root, "Stretched"), 335, 0, 435, 560, "size along x");
    RectTransform* t = Rt(root, "TopLeft");
    t->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 60);
    ExpectRect(WorldRect(root, "TopLeft"), 735, 530, 795, 580, "inset from right");
    // Moving the local position moves the anchored position with it.
    t->SetLocalPosition(t->localPosition() + Vector3{0, -10, 0});
    EXPECT_NEAR(t->anchoredPosition().y, -30, 1e-4);
}

const char* kGroups = R"([
  {"name": "List", "transform": {"type": "RectTransform", "sizeDelta": [200, 300]},
   "components": [{"type": "VerticalLayoutGroup", "padding": {"left": 10, "top": 5}, "spacing": 4,
                   "childForceExpandHeight": false}],
   "children": [
     {"name": "A", "transform": {"type": "RectTransform"}, "components": [{"type": "LayoutElement", "preferredHeight": 30}]},
     {"name": "Off", "active": false, "transform": {"type": "RectTransform"}, "components": [{"type": "LayoutElement", "preferredHeight": 1000}]},
     {"name": "B", "transform": {"type": "RectTransform"}, "components": [{"type": "LayoutElement", "preferredHeight": 50}]},
     {"name": "Ignored", "transform": {"type": "RectTransform", "sizeDelta": [7, 7]}, "components": [{"type": "LayoutElement", "ignoreLayout": true}]}
   ]},
  {"name": "Row", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [300, 40]},
   "components": [{"type": "HorizontalLayoutGroup"}],
   "children": [
     {"name": "Narrow", "transform": {"type": "RectTransform"}, "components": [{"type": "LayoutElement", "preferredWidth": 50}]},
     {"name": "Wide", "transform": {"type": "RectTransform"}, "components": [{"type": "LayoutElement", "preferredWidth": 100}]}
   ]},
  {"name": "Grid", "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [500, 500]},
   "components": [{"type": "GridLayoutGroup", "cellSize": [50, 40], "spacing": [10, 10], "constraint": "FixedColumnCount", "constraintCount": 2}],
   "children": [
     {"name": "G0", "transform": {"type": "RectTransform"}}, {"name": "G1", "transform": {"type": "RectTransform"}},
     {"name": "G2", "transform": {"type": "RectTransform"}}, {"name": "G3", "transform": {"type": "RectTransform"}},
     {"name": "G4", "transform": {"type": "RectTransform"}}
   ]}
])";

TEST_F(RectLayoutTest, LayoutGroupsPlaceTheirChildren) {
    SceneObject* root = Load(CanvasJson("Canvas", 0, kGroups));
    // List: 200 x 300 centred at (400, 300), so its top-left is (300, 450).
    ExpectRect(WorldRect(root, "List/A"), 310, 415, 500, 445, "first child");
    ExpectRect(WorldRect(root, "List/B"), 310, 361, 500, 411, "second child after spacing");
    ExpectRect(WorldRect(root, "List/Ignored"), 396.5f, 296.5f, 403.5f, 303.5f, "ignored keeps its place");
    // Row: 150 of surplus shared by two flexible children.
    ExpectRect(WorldRect(root, "Row/Narrow"), 0, 0, 125, 40, "flexible narrow");
    ExpectRect(WorldRect(root, "Row/Wide"), 125, 0, 300, 40, "flexible wide");
    // Grid: two columns of 50 x 40 cells, 10 apart, from the top-left corner (0, 600).
    for (int i = 0; i < 5; ++i) {
        float x = static_cast<float>(i % 2) * 60.0f, top = 600.0f - static_cast<float>(i / 2) * 50.0f;
        ExpectRect(WorldRect(root, "Grid/G" + std::to_string(i)), x, top - 40, x + 50, top, "cell " + std::to_string(i));
    }
    auto* list = root->FindChild("List")->GetComponent<VerticalLayoutGroup>();
    EXPECT_NEAR(list->preferredHeight(), 5 + 30 + 4 + 50, 1e-4);
}

TEST_F(RectLayoutTest, LayoutFollowsChildrenSwitchedOffAndFitters) {
    SceneObject* root = Load(CanvasJson("Canvas", 0, kGroups));
    root->FindChild("List/A")->SetActive(false);
    Frames(1);
    ExpectRect(WorldRect(root, "List/B"), 310, 395, 500, 445, "moves up to the padding");
    auto* fitter = root->FindChild("List")->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    root->FindChild("List/A")->SetActive(true);
    // Reading a size after a change lays out first.
    EXPECT_NEAR(Rt(root, "List")->rect().height, 89, 1e-4);
    root->FindChild("List/B")->GetComponent<LayoutElement>()->preferredHeight_ = 70;
    Frames(1);
    EXPECT_NEAR(Rt(root, "List")->rect().height, 109, 1e-4);
}

// Once settled, a canvas is laid out again by any change its pass reads, including settings
// written straight into fields and a move of a rectangle its group places.
TEST_F(RectLayoutTest, ASettledLayoutFollowsEveryChangeItReads) {
    struct Case {
        const char* what;
        std::function<void(SceneObject*)> edit;
        const char* checked;
        float x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"spacing", [](SceneObject* r) { r->FindChild("List")->GetComponent<VerticalLayoutGroup>()->spacing = 14; },
         "List/B", 310, 351, 500, 401},
        {"element size", [](SceneObject* r) { r->FindChild("List/A")->GetComponent<LayoutElement>()->preferredHeight_ = 40; },
         "List/B", 310, 351, 500, 401},
        {"moved child", [this](SceneObject* r) { Rt(r, "List/B")->SetAnchoredPosition({-40, -40}); }, "List/B",
         310, 361, 500, 411},
        {"no longer ignored", [](SceneObject* r) { r->FindChild("List/Ignored")->GetComponent<LayoutElement>()->ignoreLayout_ = false; },
         "List/Ignored", 310, 357, 500, 357},
        {"group widened", [this](SceneObject* r) {
             Rt(r, "List")->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
         }, "List/B", 260, 361, 550, 411},
        {"empty child shown", [](SceneObject* r) {
             SceneObject* gap = r->FindChild("List/Gap");
             gap->SetActive(true);
         }, "List/B", 310, 357, 500, 407},
    };
    for (const Case& c : cases) {
        SceneObject* root = Load(CanvasJson("Canvas", 0, kGroups));
        SceneObject* gap = SceneObject::Create("Gap", root->FindChild("List"), &TypeOf<RectTransform>());
        gap->transform()->SetSiblingIndex(1);
        gap->SetActive(false);
        Frames(3);
        c.edit(root);
        Frames(1);
        ExpectRect(WorldRect(root, c.checked), c.x0, c.y0, c.x1, c.y1, c.what);
        DestroyImmediate(root);
    }
}

TEST_F(RectLayoutTest, ANestedPassLeavesTheOuterPassAndNoElementListsBehind) {
    SceneObject* root = Load(CanvasJson("Canvas", 0, kGroups));
    auto* nested = root->FindChild("List/A")->AddComponent<NestedRebuild>();
    auto* b = root->FindChild("List/B")->GetComponent<LayoutElement>();
    b->preferredHeight_ = 60;
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(root, "List"));
    EXPECT_GE(nested->rebuilds, 1);
    ExpectRect(WorldRect(root, "List/A"), 310, 415, 500, 445, "first child");
    ExpectRect(WorldRect(root, "List/B"), 310, 351, 500, 411, "second child, grown");
    root->Walk([](SceneObject* o) {
        if (auto* rt = RectTransform::Of(o)) {
            EXPECT_EQ(rt->layoutPassElements, nullptr) << o->name;
        }
        return true;
    });
    // Sizes asked outside a pass read the components as they are now.
    b->SetEnabled(false);
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(Rt(root, "List/B"), 1), 0, 1e-4);
}

// A rectangle read, then read again straight after a change anywhere above it or to itself (no
// frame between), has the new size.
TEST_F(RectLayoutTest, ARectReadAgainFollowsEveryChangeAboveIt) {
    struct Case {
        const char* what;
        std::function<void(SceneObject*)> edit;
        float x0, width, height;
    };
    const Case cases[] = {
        {"parent's size", [this](SceneObject* r) { Rt(r, "Stretched")->SetSizeDelta({-140, -60}); }, -325, 650, 270},
        {"parent's anchors", [this](SceneObject* r) { Rt(r, "Stretched")->SetAnchorMax({0.5f, 1}); }, -175, 350, 270},
        {"parent's offsets", [this](SceneObject* r) { Rt(r, "Stretched")->SetOffsetMax({-120, -40}); }, -330, 660, 270},
        {"screen", [](SceneObject*) { ui::SetScreenSize({1000, 600}); }, -475, 950, 270},
        {"parent moved to another parent", [this](SceneObject* r) {
             Rt(r, "Stretched")->SetParent(Rt(r, "LowerRightQuarter"), false);
         }, -175, 350, 120},
        {"moved to another parent", [this](SceneObject* r) {
             Rt(r, "Stretched/Fill")->SetParent(Rt(r, "TopLeft"), false);
         }, -45, 90, 25},
        {"own pivot", [this](SceneObject* r) { Rt(r, "Stretched/Fill")->SetPivot({0, 0.5f}); }, 0, 750, 270},
        {"own anchors", [this](SceneObject* r) { Rt(r, "Stretched/Fill")->SetAnchorMax({0.5f, 0.5f}); }, -185, 370, 270},
    };
    for (const Case& c : cases) {
        SceneObject* root = Load(CanvasJson("Canvas", 0, kAnchored));
        SceneObject* fill = SceneObject::Create("Fill", root->FindChild("Stretched"), &TypeOf<RectTransform>());
        auto* rt = static_cast<RectTransform*>(fill->transform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 0.5f});
        rt->SetSizeDelta({-10, 0});
        Frames(2);
        EXPECT_EQ(rt->rect().size(), (Vector2{750, 270})) << c.what;
        c.edit(root);
        const Rect r = rt->rect();
        EXPECT_NEAR(r.xMin(), c.x0, 1e-3) << c.what;
        EXPECT_NEAR(r.width, c.width, 1e-3) << c.what;
        EXPECT_NEAR(r.height, c.height, 1e-3) << c.what;
        DestroyImmediate(root);
        ui::SetScreenSize({800, 600});
    }
}

TEST_F(RectLayoutTest, AspectRatioFitterFitsAndEnvelopesTheParent) {
    SceneObject* root = Load(CanvasJson("Canvas", 0, R"([{"name": "Fit", "transform": {"type": "RectTransform"},
        "components": [{"type": "AspectRatioFitter", "aspectMode": "FitInParent", "aspectRatio": 2}]},
        {"name": "Env", "transform": {"type": "RectTransform"},
        "components": [{"type": "AspectRatioFitter", "aspectMode": "EnvelopeParent", "aspectRatio": 2}]}])"));
    EXPECT_EQ(Rt(root, "Fit")->rect().size(), (Vector2{800, 400}));
    EXPECT_EQ(Rt(root, "Env")->rect().size(), (Vector2{1200, 600}));
}

TEST_F(RectLayoutTest, CloneKeepsRectangles) {
    SceneObject* root = Load(CanvasJson("Canvas", 0, kAnchored));
    SceneObject* copy = Instantiate(root->FindChild("Stretched"), root, false);
    Canvas::ForceUpdateCanvases();
    auto a = Rt(root, "Stretched")->GetWorldCorners(), b = dynamic_cast<RectTransform*>(copy->transform())->GetWorldCorners();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i], b[i]);
}

}  // namespace
}  // namespace eng::test

// A rectangle moved by its transform while a layout is pending (here: just switched on) keeps
// the new place; the pending layout must not put it back where its anchors had it.
namespace eng::test {
namespace {

TEST_F(RectLayoutTest, AMoveWhileALayoutIsPendingStays) {
    SceneObject* root = Load(CanvasJson("Canvas", 0, R"([
      {"name": "Dock", "transform": {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
         "pivot": [1, 0], "anchoredPosition": [-40, 20], "sizeDelta": [100, 100]},
       "children": [{"name": "Dot", "transform": {"type": "RectTransform", "sizeDelta": [20, 20]},
                     "components": [{"type": "Image"}]}]}])",
        R"(, {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [400, 300]})"));
    RectTransform* dot = Rt(root, "Dock/Dot");
    dot->gameObject()->SetActive(false);
    Frames(1);
    dot->gameObject()->SetActive(true);  // the image's enabling asks for a layout
    dot->SetPosition({100, 50, 0});
    EXPECT_EQ(dot->position(), (Vector3{100, 50, 0}));
    Frames(1);
    EXPECT_EQ(dot->position(), (Vector3{100, 50, 0}));
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// A point of a world canvas is where the canvas's camera shows it; on a screen-space canvas
// the point is its own screen point.
TEST_F(RectLayoutTest, WorldCanvasPointsReachTheScreenThroughTheCamera) {
    SceneObject* root = Load(CanvasJson("Canvas", 0, kAnchored));
    auto* canvas = root->GetComponent<Canvas>();
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(canvas, {12, 34, 5}), (Vector2{12, 34}));
    SceneObject* camObject = SceneObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    auto* cam = camObject->AddComponent<Camera>();
    camObject->transform()->SetPosition({0, 0, -10});
    canvas->renderMode = RenderMode::WorldSpace;
    Vector3 world{1, 2, 3};
    Vector3 expected = cam->WorldToScreenPoint(world);
    Vector2 got = RectTransformUtility::WorldToScreenPoint(canvas, world);
    EXPECT_NEAR(got.x, expected.x, 1e-3);
    EXPECT_NEAR(got.y, expected.y, 1e-3);
    EXPECT_NE(got.x, 1.0f);
}

}  // namespace
}  // namespace eng::test
