/*
 * Checks how a LineDrawer turns a list of scene objects into a line, with its arrow head, texture
 * tiling, scrolling and label. A test builds a drawer and sets its fields before the first Frames
 * call, because the start already draws with them. It then moves or hides references, steps frames
 * or sends a message, and reads the result back from the line and arrow renderers.
 */
#include <cmath>
#include <vector>

#include "engine/scene3d/meshes/Renderers.h"
#include "kits/math/geometry/LineDrawer.h"
#include "tests/kits/math/geometry/GeometryFixture.h"

namespace tomo::test {
namespace {

using eng::Vector3;

class Lines : public GeometryTest {
protected:
    // Fills the references before a frame has run, so the drawer's first drawing already sees the
    // full list, in the order given.
    LineDrawer* Drawer(std::vector<eng::SceneObject*> refs) {
        auto* d = Point("Line", {})->AddComponent<LineDrawer>();
        for (eng::SceneObject* r : refs) d->references.push_back(r);
        return d;
    }
};

// With B inactive, the indices close up over the gap: C is third in the list but answers as vertex
// 1 and as Reference(1).
TEST_F(Lines, SkipsInactiveReferencesInTheLineAndInReference) {
    eng::SceneObject* a = Point("A", {0, 0, 0});
    eng::SceneObject* b = Point("B", {5, 5, 0});
    eng::SceneObject* c = Point("C", {1, 0, 0});
    b->SetActive(false);
    LineDrawer* d = Drawer({a, b, c});
    Frames();
    ASSERT_EQ(d->line()->positionCount(), 2);
    ExpectNear(d->line()->GetPosition(1), {1, 0, 0});
    EXPECT_EQ(d->ReferenceCount(), 2);
    EXPECT_EQ(d->Reference(1), c);
    EXPECT_EQ(d->Reference(7), a);  // no such active reference: the first entry
    EXPECT_EQ(d->line()->sharedMaterial()->shaderName(), "Particles/Additive");
}

// Reactivating a reference is not enough to bring the line back: two more frames leave it
// disabled, and a DoUpdate message has to draw it again.
TEST_F(Lines, FewerThanTwoActiveReferencesHideTheLineUntilAnUpdateMessage) {
    eng::SceneObject* a = Point("A", {0, 0, 0});
    eng::SceneObject* b = Point("B", {1, 0, 0});
    LineDrawer* d = Drawer({a, b});
    Frames();
    b->SetActive(false);
    Frames();
    EXPECT_FALSE(d->line()->enabled());
    b->SetActive(true);
    Frames(2);
    EXPECT_FALSE(d->line()->enabled());  // a hidden line is not updated every frame
    d->gameObject()->SendMessage("DoUpdate");
    EXPECT_TRUE(d->line()->enabled());
}

struct ArrowCase {
    float distance;
    float lineEnd;   // where the line stops along the stretch
    float arrowFrom;
};

TEST_F(Lines, ArrowHeadCoversTheLastStretchOrTheWholeOfAShortOne) {
    // At distance 1 the head of 0.05 starts at 1 - 0.05 = 0.95, where the line stops. At distance
    // 0.03 it would start at -0.02, behind the first point, so it starts at 0 and covers the whole
    // stretch, while the line keeps a stub of 0.005.
    const ArrowCase cases[] = {{1, 0.95f, 0.95f}, {0.03f, 0.005f, 0}};
    for (const ArrowCase& c : cases) {
        LineDrawer* d = Drawer({Point("A", {}), Point("B", {c.distance, 0, 0})});
        d->makeArrowHead = true;
        d->lineSize = 0.05f;
        d->arrowHeadLength = 0.05f;
        Frames();
        ASSERT_NE(d->arrow(), nullptr);
        EXPECT_EQ(d->arrow()->name(), "ArrowHead");
        ExpectNear(d->line()->GetPosition(1), {c.lineEnd, 0, 0});
        ExpectNear(d->arrow()->GetPosition(0), {c.arrowFrom, 0, 0});
        ExpectNear(d->arrow()->GetPosition(1), {c.distance, 0, 0});
        EXPECT_FLOAT_EQ(d->arrow()->startWidth, 2 * 0.05f);
    }
}

// The child is found by its name, so the existing renderer is taken over and the child count stays
// at 1.
TEST_F(Lines, ReusesAnExistingArrowHeadChild) {
    LineDrawer* d = Drawer({Point("A", {}), Point("B", {1, 0, 0})});
    auto* existing = eng::SceneObject::Create("ArrowHead", d->gameObject())->AddComponent<eng::LineRenderer>();
    d->makeArrowHead = true;
    Frames();
    EXPECT_EQ(d->arrow(), existing);
    EXPECT_EQ(d->gameObject()->childCount(), 1u);
}

TEST_F(Lines, TilesByTheFirstSegmentUnlessStretched) {
    for (bool stretch : {false, true}) {
        LineDrawer* d = Drawer({Point("A", {}), Point("B", {2, 0, 0}), Point("C", {2, 9, 0})});
        d->lineMaterial = Textured();
        d->stretch = stretch;
        Frames();
        const eng::Vector2 scale = d->material()->mainTextureScale();
        // The first segment is 2 long and gives 80 tiles, 40 per unit. The second segment of 9
        // must not count: the full length of 11 would give 440.
        EXPECT_FLOAT_EQ(scale.x, stretch ? 1 : 80) << stretch;
        EXPECT_NE(d->material(), d->lineMaterial);  // a copy carries the changes
        EXPECT_EQ(d->line()->sharedMaterial(), d->material());
    }
}

TEST_F(Lines, TextureOffsetScrollsOneStepPerUpdateAndWraps) {
    LineDrawer* d = Drawer({Point("A", {}), Point("B", {1, 0, 0})});
    d->lineMaterial = Textured();
    Frames();  // the start draws at offset 0, then the frame's update at -0.02
    EXPECT_FLOAT_EQ(d->material()->mainTextureOffset().x, -0.02f);
    Frames();
    EXPECT_FLOAT_EQ(d->material()->mainTextureOffset().x, -0.04f);
    d->DoUpdate();  // every update scrolls, messages too
    EXPECT_FLOAT_EQ(d->material()->mainTextureOffset().x, -0.06f);
    // Draws so far are one at the start, two frames and one direct call; these 60 make 64. The
    // counter is already one step past the offset last drawn, which is why 64 steps count here
    // though the last offset drawn was the 63rd step.
    for (int i = 0; i < 60; ++i) d->DoUpdate();
    EXPECT_GT(d->textureCounter(), -1.0f);
    EXPECT_NEAR(d->textureCounter(), -0.28f, 1e-3f);  // 64 steps of 0.02 = 1.28, wrapped
}

// Middle is halfway along the first segment, (0 + 2) / 2 = 1, whatever references follow. Free
// leaves the label where it was put, at 7, 7, 7.
TEST_F(Lines, LabelFollowsTheChosenPlace) {
    struct Case {
        LineDrawer::TextAnchor anchor;
        Vector3 expected;
    };
    const Case cases[] = {
        {LineDrawer::TextAnchor::Middle, {1, 0, 0}},
        {LineDrawer::TextAnchor::Start, {0, 0, 0}},
        {LineDrawer::TextAnchor::End, {2, 0, 0}},  // the second reference, even on a longer line
        {LineDrawer::TextAnchor::Free, {7, 7, 7}},
    };
    for (const Case& c : cases) {
        LineDrawer* d = Drawer({Point("A", {}), Point("B", {2, 0, 0}), Point("C", {2, 4, 0})});
        d->textAnchor = Point("Label", {7, 7, 7});
        d->textPosition = c.anchor;
        Frames();
        ExpectNear(d->textAnchor->transform()->position(), c.expected);
    }
}

TEST_F(Lines, WidthsGrowAndSetSizeZeroHidesWhileEnabled) {
    LineDrawer* d = Drawer({Point("A", {}), Point("B", {1, 0, 0})});
    // The end width is the size grown by the factor: 0.05 * (1 + 1) = 0.1, while the start keeps
    // 0.05.
    d->growthFactor = 1;
    d->SetColor(eng::Color::red, eng::Color::blue);
    Frames();
    EXPECT_FLOAT_EQ(d->line()->startWidth, 0.05f);
    EXPECT_FLOAT_EQ(d->line()->endWidth, 0.1f);
    EXPECT_EQ(d->line()->startColor, eng::Color::red);
    EXPECT_EQ(d->line()->endColor, eng::Color::blue);
    d->SetSize(0);
    Frames();
    EXPECT_FLOAT_EQ(d->line()->startWidth, 0);
    EXPECT_FLOAT_EQ(d->line()->endWidth, 0);
    // Size zero hides the line through its widths alone. The renderer stays enabled, unlike a line
    // with too few references, which is disabled and drops out of the frame updates.
    EXPECT_TRUE(d->line()->enabled());
}

TEST_F(Lines, AnswersWasDraggedAndFollowsMovedReferences) {
    eng::SceneObject* b = Point("B", {1, 0, 0});
    LineDrawer* d = Drawer({Point("A", {}), b});
    Frames();
    b->transform()->SetPosition({0, 3, 0});
    // No frame runs between the move and the check, so the message itself has to redraw. The
    // vertex ends at B's new position, not at anything taken from the vector sent along.
    d->gameObject()->SendMessage("WasDragged", eng::Vector2{1, 1});
    ExpectNear(d->line()->GetPosition(1), {0, 3, 0});
}

}  // namespace
}  // namespace tomo::test
