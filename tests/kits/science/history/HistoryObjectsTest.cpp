/*
 * Tests the parts of a history timeline: tiles pushed apart from their neighbours, dates written
 * with an era marker, titles kept the same across several texts, and a line joining a card to its
 * event. The tile tests call Push themselves and the widget tests call the setters, so neither
 * needs a frame. The card's line and colour are set up in the first frame, after its objects are
 * in place.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "engine/ui/text/Text.h"
#include "kits/science/history/HistoryDomino.h"
#include "kits/science/history/HistoryWidgets.h"
#include "kits/science/history/KeepTransformsApart.h"
#include "shell/language/LanguageManager.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

class ApartTest : public eng::test::EngineTest {
protected:
    ApartTest() { apart = eng::SceneObject::Create("Apart")->AddComponent<KeepTransformsApart>(); }
    // An anchor at x with one child, the moved target.
    eng::Transform* Anchor(float x) {
        eng::SceneObject* a = eng::SceneObject::Create("Anchor");
        a->transform()->SetPosition({x, 0, 0});
        eng::SceneObject::Create("Tile", a);
        apart->Add(a->transform());
        return a->transform();
    }
    // Only the child moves; its local position is the offset from the anchor, which stays where it
    // was put.
    static eng::Vector3 Offset(eng::Transform* a) { return a->GetChild(0)->localPosition(); }
    KeepTransformsApart* apart = nullptr;
};

TEST_F(ApartTest, NeighboursOneAndAHalfApartWeighAQuarter) {
    eng::Transform* a = Anchor(0);
    eng::Transform* b = Anchor(1.5f);
    ASSERT_EQ(apart->targets.size(), 2u);
    // The result points from the first target towards the second, here along +x; Push moves the
    // tile the opposite way. The offset's length is 1 whatever the weight of the push.
    const eng::Vector3 push = apart->Influence(apart->targets[0], apart->targets[1]);
    EXPECT_NEAR(push.x, 0.25f, 1e-4);
    EXPECT_NEAR(push.y, 0, 1e-6);
    apart->Push();
    // Pushed away from the neighbour: a to the left, b to the right (plus the resting tilt).
    EXPECT_LT(Offset(a).x, 0);
    EXPECT_GT(Offset(b).x, 0);
    EXPECT_NEAR(Offset(a).magnitude(), 1, 1e-4);
}

// With no push a tile rests one unit away, down and to the right at 45 degrees: (0.707, -0.707).
// The tiles at 0.2 and 0.3 are near enough to matter, but an inactive or zero-sized tile neither
// pushes nor is pushed, so all four rest.
TEST_F(ApartTest, RestingOffsetsAndEdgeCases) {
    eng::Transform* lone = Anchor(0);
    eng::Transform* same = Anchor(0);  // one place: no direction, no push
    eng::Transform* off = Anchor(0.2f);
    off->GetChild(0)->gameObject()->SetActive(false);
    eng::Transform* flat = Anchor(0.3f);
    flat->GetChild(0)->SetLocalScale(eng::Vector3::zero);
    apart->Push();
    for (eng::Transform* t : {lone, same, off, flat}) {
        EXPECT_NEAR(Offset(t).x, std::sqrt(0.5f), 1e-4);
        EXPECT_NEAR(Offset(t).y, -std::sqrt(0.5f), 1e-4);
    }
}

TEST_F(ApartTest, IgnoresChildlessAndRepeatedAnchors) {
    eng::Transform* a = Anchor(0);
    apart->Add(a);
    apart->Add(eng::SceneObject::Create("Bare")->transform());
    EXPECT_EQ(apart->targets.size(), 1u);
}

class HistoryWidgetsTest : public eng::test::EngineTest {};

TEST_F(HistoryWidgetsTest, DatesShowTheYearAndTheEraMarker) {
    auto* text = eng::SceneObject::Create("Date")->AddComponent<eng::Text>();
    auto* date = text->gameObject()->AddComponent<TextDate>();
    const std::string pos = LanguageManager::GetMessage("VerovidaTerms", "DATA_POS", "Translation");
    const std::string neg = LanguageManager::GetMessage("VerovidaTerms", "DATA_NEG", "Translation");
    struct Case {
        float date;
        std::string text;
    } cases[] = {{0, "1" + pos}, {-753.6f, "753" + neg}, {1969.9f, "1969" + pos}, {-0.5f, "0" + neg}};
    for (const Case& c : cases) {
        date->SetDate(c.date);
        EXPECT_EQ(text->text, c.text) << c.date;
    }
    // The date is kept with its fraction as it was given, except that 0 is stored as 1.
    EXPECT_FLOAT_EQ(date->startDate, -0.5f);
    date->SetDate(0);
    EXPECT_FLOAT_EQ(date->startDate, 1);
}

TEST_F(HistoryWidgetsTest, TileHelperWritesEveryTitleAndReadsEmptyLists) {
    // With no titles or dates listed, the getters return empty text instead of reading a first
    // entry.
    auto* helper = eng::SceneObject::Create("Tile")->AddComponent<ContentTileHelper>();
    EXPECT_EQ(helper->GetTitle(), "");
    EXPECT_EQ(helper->GetDate(), "");
    auto* t1 = eng::SceneObject::Create("T1")->AddComponent<eng::Text>();
    auto* t2 = eng::SceneObject::Create("T2")->AddComponent<eng::Text>();
    helper->titles = {eng::Ref(t1), eng::Ref(t2)};
    helper->SetTitle("Rome");
    EXPECT_EQ(t2->text, "Rome");
    EXPECT_EQ(helper->GetTitle(), "Rome");
}

TEST_F(HistoryWidgetsTest, DominoJoinsItsCardToTheLastEventPoint) {
    eng::SceneObject* parent = eng::SceneObject::Create("Event");
    // This point comes first and must be passed over; a line ending here would have y = 9 instead
    // of 2. The search also has to go below direct children, as the right point lies inside Group.
    eng::SceneObject* early = eng::SceneObject::Create("PointOfEvent", parent);
    early->transform()->SetPosition({9, 9, 9});
    eng::SceneObject* group = eng::SceneObject::Create("Group", parent);
    eng::SceneObject* point = eng::SceneObject::Create("PointOfEvent", group);
    point->transform()->SetPosition({0, 2, 0});
    point->SetActive(false);  // inactive ones count too
    eng::SceneObject* card = eng::SceneObject::Create("Card", parent);
    eng::SceneObject* cube = eng::SceneObject::Create("ColorCube", card);
    cube->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(std::make_shared<eng::Material>("Standard"));
    auto* domino = card->AddComponent<HistoryDomino>();
    domino->eventColor = eng::Color::red;
    Frames(1);
    ASSERT_NE(domino->line(), nullptr);
    const auto& p = domino->line()->GetPositions();
    ASSERT_EQ(p.size(), 3u);
    // The card stands at the origin, so these are the offsets in z of the line's start and its
    // bend; the third position is the event point itself.
    EXPECT_NEAR(p[0].z, -0.05f, 1e-5);
    EXPECT_NEAR(p[1].z, -0.2f, 1e-5);
    EXPECT_NEAR(p[2].y, 2, 1e-5);
    EXPECT_EQ(cube->GetComponent<eng::Renderer>()->material()->color(), eng::Color::red);
}

}  // namespace
}  // namespace tomo::test
