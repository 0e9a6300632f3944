/*
 * Checks the older selectable object: colour names, unique ids, highlighting, transparency, the
 * detail view, and its set-up from a scene description. Each fixture builds a small hierarchy, and
 * the tests call the selectable and then read the state of child objects and of the renderers'
 * materials. Order matters in the builders: children and lists are in place before the selectable
 * wakes. Several objects are therefore configured while inactive and activated last. Null entries
 * are left in some lists on purpose, to check that they are skipped.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/objects/Transform.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/text/Culture.h"
#include "objects/legacy/HitboxScript.h"
#include "objects/legacy/ObjectStepManager.h"
#include "shell/GlobalSettings.h"
#include "shell/language/LanguageManager.h"
#include "tests/objects/legacy/LegacyFixture.h"

namespace tomo::test {
namespace {

struct ColorCase {
    const char* name;
    eng::Color expected;
};

TEST(LegacyEvalColor, NamesHexadecimalPairsAndTheFallbackYellow) {
    // The fallback is a slightly orange yellow, different from the pure (1, 1, 0) of the name
    // "yellow", so the cases can tell a recognised name from an unknown one.
    const eng::Color fallback{1, 0.9215686f, 0.0156863f, 1};
    // A name must match exactly, including case. Otherwise exactly six hexadecimal digits, of
    // either case, are read as three pairs: in "00FF80" the last pair is 128, giving 128/255 for
    // blue. Whatever fits neither rule, the empty string included, gives the fallback.
    const ColorCase cases[] = {
        {"yellow", {1, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"green", {0, 1, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"orange", {1, 0.6f, 0, 1}},
        {"purple", {1, 0, 1, 1}},
        {"lightBlue", {0.5f, 0.5f, 1, 1}},
        {"lightGreen", {0.45f, 1, 0.45f, 1}},
        {"pink", {1, 0.5f, 0.5f, 1}},
        {"brown", {0.77f, 0.43f, 0.16f, 1}},
        {"00FF80", {0, 1, 128.0f / 255, 1}},
        {"ff7f00", {1, 127.0f / 255, 0, 1}},
        {"Green", fallback},       // five characters, and names compare exactly
        {"YELLOW", fallback},      // six characters, not hexadecimal
        {"lightblue", fallback},
        {"00FF8", fallback},
        {"#00FF80", fallback},     // seven characters
        {"00FF80FF", fallback},
        {"0x00FF", fallback},
        {"", fallback},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectColor(SelectableObject::EvalColor(c.name), c.expected);
    }
    // The same value as in the table, now against a rounded decimal: 128/255 is about 0.50196.
    ExpectColor(SelectableObject::EvalColor("00FF80"), {0, 1, 0.502f, 1}, 5e-4f);
}

// One object with its place in the scene and the unique id it should get. An empty id means that
// the object's name is used instead.
struct IdCase {
    const char* id;
    eng::Vector3 position;
    std::vector<const char*> ancestors;  // from the top down
    const char* expected;
};

// The culture of the default language writes decimals with a comma; the unique id never does.
class LegacyIdTest : public LegacyTest {
protected:
    void ExpectUniqueIds() {
        GlobalSettings::languageIndex() = 1;
        // Two preconditions. If the language did not write 1.5 as "1,5", the ids below would have
        // points anyway and the test would prove nothing.
        ASSERT_EQ(LanguageManager::GetCultureName(), "pt-BR");
        ASSERT_EQ(LanguageManager::GetCultureInfo().Format(1.5, "F1"), "1,5");
        // An id is the ID or the name, then "p" with the position to one decimal, then the
        // ancestors from the nearest upwards. The walk stops before "SceneObjects": House,
        // SceneObjects, Kitchen, Table gives "TableKitchen", without House. Decimals are rounded,
        // so -0.26 becomes -0.3 and 10.06 becomes 10.1.
        const IdCase cases[] = {
            {"", {1, 2, 3}, {"SceneObjects", "Table"}, "Boxp(1.0, 2.0, 3.0)Table"},
            {"Lid", {-0.26f, 10.06f, 1234.5f}, {"Room", "Shelf"}, "Lidp(-0.3, 10.1, 1234.5)ShelfRoom"},
            {"", {0, 0, 0}, {}, "Boxp(0.0, 0.0, 0.0)"},
            {"", {0, 0, 0}, {"House", "SceneObjects", "Kitchen", "Table"}, "Boxp(0.0, 0.0, 0.0)TableKitchen"},
            {"", {2, 0, 0}, {"SceneObjects"}, "Boxp(2.0, 0.0, 0.0)"},
        };
        for (const IdCase& c : cases) {
            SCOPED_TRACE(c.expected);
            eng::SceneObject* parent = nullptr;
            // Each object becomes the parent of the next, so the loop ends with the nearest
            // ancestor, or with null for an empty list.
            for (const char* name : c.ancestors) parent = eng::SceneObject::Create(name, parent);
            SelectableObject* box = Selectable("Box", parent);
            box->ID = c.id;
            box->transform()->SetPosition(c.position);
            EXPECT_EQ(box->GetUniqueID(), c.expected);
        }
    }
};

TEST_F(LegacyIdTest, UniqueIdWritesPointDecimalsUnderBrazilianPortuguese) { ExpectUniqueIds(); }

// The same when the process itself runs in a locale with a decimal comma.
TEST_F(LegacyIdTest, UniqueIdWritesPointDecimalsUnderADecimalCommaProcessLocale) {
    eng::test::PtBrLocale locale;
    // A machine may not have this locale installed; the test is then skipped with the reason and
    // does not fail.
    if (!locale.made()) GTEST_SKIP() << "no pt_BR locale to run under: " << locale.why();
    ExpectUniqueIds();
}

// A lamp with two "Highlight" children (the last one counts) and a bulb selectable below it
// whose highlight has two materials without a main colour.
class LegacyHighlight : public LegacyTest {
protected:
    // Builds the whole hierarchy before the lamp's selectable is added, so both "Highlight"
    // children are there to be found. All highlights start inactive, which lets the tests see
    // which ones get switched on.
    LegacyHighlight() {
        eng::SceneObject* table = eng::SceneObject::Create("Table");
        lampGo = eng::SceneObject::Create("Lamp", table);
        plainHighlight = eng::SceneObject::Create("Highlight", lampGo);
        plainHighlight->SetActive(false);
        lampHighlight = Rendered("Highlight", lampGo);
        // The alpha of 0.5 differs from that of the highlight colours, so a test can see that it
        // is kept.
        RendererOf(lampHighlight)->sharedMaterials[0]->SetColor({0.2f, 0.3f, 0.4f, 0.5f});
        lampHighlight->SetActive(false);
        bulbGo = eng::SceneObject::Create("Bulb", lampGo);
        // The first material has no main colour and the second has one. This shows that the main
        // colour is written to the first material only, without moving on to the next that could
        // take it.
        bulbHighlight = Rendered("Highlight", bulbGo, {"Unlit/Texture", "Standard"});
        bulbHighlight->SetActive(false);
        bulbGo->AddComponent<SelectableObject>();
        bulbGo->SetActive(false);  // inactive selectables below are highlighted too
        lamp = lampGo->AddComponent<SelectableObject>();
    }
    // Reads the renderer's own materials, which the highlight changes, and not the shared ones
    // given in the set-up. The index is not checked.
    eng::Material& Mat(eng::SceneObject* o, size_t i) { return *RendererOf(o)->materials()[i]; }

    eng::SceneObject *lampGo, *plainHighlight, *lampHighlight, *bulbGo, *bulbHighlight;
    SelectableObject* lamp;
};

TEST_F(LegacyHighlight, RecursiveHighlightSetsOutlineAndMainColourAndShowsEveryHighlight) {
    lamp->Highlight(true, "red");
    EXPECT_TRUE(lampHighlight->activeSelf());
    EXPECT_FALSE(plainHighlight->activeSelf());  // no renderer: not switched
    ExpectColor(Mat(lampHighlight, 0).GetColor("_OutlineColor"), eng::Color::red);
    ExpectColor(Mat(lampHighlight, 0).color(), {1, 0, 0, 0.5f});  // own alpha kept
    EXPECT_TRUE(bulbHighlight->activeSelf());
    ExpectColor(Mat(bulbHighlight, 0).GetColor("_OutlineColor"), eng::Color::red);
    ExpectColor(Mat(bulbHighlight, 1).GetColor("_OutlineColor"), eng::Color::red);
    EXPECT_FALSE(Mat(bulbHighlight, 0).HasProperty("_Color"));
    ExpectColor(Mat(bulbHighlight, 1).color(), eng::Color::white);  // only the first material
    EXPECT_TRUE(lamp->IsHighlighted());
    EXPECT_EQ(lamp->GetLastHighlightColor(), "FF0000");
    // The recursive call passes its colour on, so the bulb remembers it as well.
    EXPECT_EQ(bulbGo->GetComponent<SelectableObject>()->GetLastHighlightColor(), "FF0000");

    lamp->Highlight(false, eng::Color{0, 0, 1, 1});
    EXPECT_FALSE(lampHighlight->activeSelf());
    EXPECT_FALSE(bulbHighlight->activeSelf());
    // The colour is written even when the highlight is being switched off: blue arrives, with the
    // alpha still 0.5.
    ExpectColor(Mat(lampHighlight, 0).color(), {0, 0, 1, 0.5f});
    EXPECT_FALSE(lamp->IsHighlighted());
}

TEST_F(LegacyHighlight, SingleHighlightLeavesTheSelectablesBelowAlone) {
    lamp->HighlightSingle(true, eng::Color{1, 0.5f, 0, 1});
    EXPECT_TRUE(lampHighlight->activeSelf());
    EXPECT_FALSE(bulbHighlight->activeSelf());
    // The bulb's material was not touched at all: it has not even received an outline colour.
    EXPECT_FALSE(RendererOf(bulbHighlight)->materials()[0]->HasProperty("_OutlineColor"));
    EXPECT_EQ(lamp->GetLastHighlightColor(), "FF7F00");  // 127.5 is cut to 127
    lamp->HighlightSingle(false, "00FF80");
    EXPECT_FALSE(lampHighlight->activeSelf());
    EXPECT_EQ(lamp->GetLastHighlightColor(), "00FF80");
}

TEST_F(LegacyHighlight, WithoutCanHighlightTheRecursiveCallDoesNothing) {
    lamp->canHighlight = false;
    lamp->Highlight(true, "red");
    EXPECT_FALSE(lampHighlight->activeSelf());
    EXPECT_FALSE(bulbHighlight->activeSelf());
    // The initial value: a refused call does not store its colour.
    EXPECT_EQ(lamp->GetLastHighlightColor(), "000000");
}

// With a list set, the "Highlight" child is ignored. An object of the list without a renderer is
// not switched on, just like a child without one.
TEST_F(LegacyTest, AHighlightListReplacesTheHighlightChild) {
    eng::SceneObject* vaseGo = eng::SceneObject::Create("Vase");
    vaseGo->SetActive(false);  // configured before it wakes
    eng::SceneObject* child = Rendered("Highlight", vaseGo);
    child->SetActive(false);
    eng::SceneObject* hidden = eng::SceneObject::Create("Hidden");
    hidden->SetActive(false);
    eng::SceneObject* first = Rendered("Glow", hidden);  // active itself, not in the hierarchy
    eng::SceneObject* bare = eng::SceneObject::Create("Bare");
    bare->SetActive(false);
    auto* vase = vaseGo->AddComponent<SelectableObject>();
    vase->highlights = {first, bare};
    vaseGo->SetActive(true);

    EXPECT_FALSE(vase->IsHighlighted());
    vase->HighlightSingle(true, "blue");
    EXPECT_FALSE(child->activeSelf());
    EXPECT_FALSE(bare->activeSelf());
    ExpectColor(RendererOf(first)->materials()[0]->GetColor("_OutlineColor"), eng::Color::blue);
    // The glow is active itself, but its parent is not. Being highlighted is judged by the state
    // in the hierarchy, so the answer changes as soon as the parent is activated.
    EXPECT_FALSE(vase->IsHighlighted());
    hidden->SetActive(true);
    EXPECT_TRUE(vase->IsHighlighted());
    // A selectable with neither a list nor a "Highlight" child is simply not highlighted.
    EXPECT_FALSE(Selectable("Nothing")->IsHighlighted());
}

struct HexCase {
    eng::Color color;
    const char* expected;
};

TEST_F(LegacyTest, LastHighlightColourIsSixUpperCaseDigitsCutFromEachChannel) {
    SelectableObject* s = Selectable("S");
    EXPECT_EQ(s->GetLastHighlightColor(), "000000");
    // Each channel is multiplied by 255 and cut, not rounded: 0.999 gives 254.7 and so FE, 0.1
    // gives 25.5 and so 19, 0.0039 gives 0.99 and so 00. Values outside 0 to 1 are limited first,
    // so 2 becomes FF and -1 becomes 00. Alpha plays no part.
    const HexCase cases[] = {
        {{1, 0.5f, 0, 1}, "FF7F00"},
        {{0.999f, 0.0039f, 0.1f, 0}, "FE0019"},
        {{2, -1, 1, 1}, "FF00FF"},
    };
    for (const HexCase& c : cases) {
        // This object has no highlight to switch, yet the colour is remembered.
        s->HighlightSingle(true, c.color);
        EXPECT_EQ(s->GetLastHighlightColor(), c.expected);
    }
}

// A glass with two renderers' worth of materials to swap between a see-through and a solid look.
class LegacyTransparency : public LegacyTest {
protected:
    LegacyTransparency() {
        glassGo = eng::SceneObject::Create("Glass");
        body = Rendered("Body", glassGo, {"Standard", "Standard"});
        // A property that neither look sets, on the first material only; it must survive each
        // swap.
        RendererOf(body)->sharedMaterials[0]->SetFloat("_Glossiness", 0.9f);
        alpha = std::make_shared<eng::Material>("Legacy Shaders/Transparent/Diffuse");
        alpha->SetColor({1, 1, 1, 0.3f});
        alpha->SetMainTexture(alphaTexture);
        solid = std::make_shared<eng::Material>("Legacy Shaders/Diffuse");
        solid->SetColor({0, 0, 1, 1});
        solid->SetMainTexture(solidTexture);
        glass = glassGo->AddComponent<SelectableObject>();
        glass->canAlpha = true;
        // The null renderer stands for an empty slot in the set-up and must be skipped.
        glass->transparencySetup.alphableObjects.push_back({alpha, solid, {RendererOf(body), nullptr}});
        // Keeps the renderer's material objects from before the first swap, so that ExpectLook can
        // tell a changed material from a replaced one.
        own = RendererOf(body)->materials();
    }
    // A look is copied into the existing materials: shader, main colour and main texture come from
    // the source, while the objects and their other properties stay. The size is asserted first
    // because the loop and the last check index into the list.
    void ExpectLook(const eng::Material& look) {
        const auto& now = RendererOf(body)->materials();
        ASSERT_EQ(now.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(now[i], own[i]);  // the same material objects
            EXPECT_EQ(now[i]->shaderName(), look.shaderName());
            ExpectColor(now[i]->color(), look.color());
            EXPECT_EQ(now[i]->mainTexture(), look.mainTexture());
        }
        EXPECT_FLOAT_EQ(now[0]->GetFloat("_Glossiness"), 0.9f);  // other properties kept
    }

    eng::SceneObject *glassGo, *body;
    std::shared_ptr<eng::Texture> alphaTexture = std::make_shared<eng::Texture2D>(2, 2);
    std::shared_ptr<eng::Texture> solidTexture = std::make_shared<eng::Texture2D>(2, 2);
    std::shared_ptr<eng::Material> alpha, solid;
    std::vector<std::shared_ptr<eng::Material>> own;
    SelectableObject* glass;
};

TEST_F(LegacyTransparency, SwapsShaderColourAndTextureOnTheRenderersOwnMaterials) {
    glass->SetTransparent(true);
    EXPECT_TRUE(glass->IsTransparent());
    ExpectLook(*alpha);
    // The draw queue follows the new shader, so the see-through body is drawn with the transparent
    // objects.
    EXPECT_EQ(own[0]->renderQueue(), eng::queues::Transparent);
    glass->SetTransparent(false);
    EXPECT_FALSE(glass->IsTransparent());
    ExpectLook(*solid);
    ExpectColor(alpha->color(), {1, 1, 1, 0.3f});  // the source materials are not touched
}

// The flag guards both the change and the stored state. Setting it afterwards does not bring a
// refused call into effect.
TEST_F(LegacyTransparency, WithoutCanAlphaNothingChanges) {
    glass->canAlpha = false;
    glass->SetTransparent(true);
    EXPECT_FALSE(glass->IsTransparent());
    for (const auto& m : RendererOf(body)->materials()) {
        EXPECT_EQ(m->shaderName(), "Standard");
        EXPECT_EQ(m->mainTexture(), nullptr);
    }
    glass->canAlpha = true;  // the refused call stored nothing
    EXPECT_FALSE(glass->IsTransparent());
}

// An engine whose detail view hides its cover's renderers and shows its inner parts.
class LegacyDetail : public LegacyTest {
protected:
    // The hook, if wanted, is in the scene before the selectable wakes. The engine stays inactive
    // until its lists are filled, so that the selectable starts with its full set-up.
    void Build(bool withHook) {
        if (withHook) hook = AddHook();
        eng::SceneObject* engineGo = eng::SceneObject::Create("Engine");
        engineGo->SetActive(false);
        cover = Rendered("Cover", engineGo);
        lid = Rendered("Lid", engineGo);
        pistons = eng::SceneObject::Create("Pistons", engineGo);
        pistons->SetActive(false);
        selectable = engineGo->AddComponent<SelectableObject>();
        selectable->canShowDetail = true;
        // Both lists carry a null entry, which must not stop the entries after it: the lid follows
        // one.
        selectable->detailSetup.objectsToHide = {RendererOf(cover), nullptr, RendererOf(lid)};
        selectable->detailSetup.objectsToActivate = {pistons, nullptr};
        engineGo->SetActive(true);
    }
    // Showing the detail disables the renderers of the cover and the lid and activates the
    // pistons; hiding it does the reverse. The stored flag and the three parts are checked
    // together, so they cannot drift apart.
    void ExpectDetail(bool shown) {
        EXPECT_EQ(selectable->IsShowingDetail(), shown);
        EXPECT_EQ(RendererOf(cover)->enabled(), !shown);
        EXPECT_EQ(RendererOf(lid)->enabled(), !shown);
        EXPECT_EQ(pistons->activeSelf(), shown);
    }

    // Stays null when Build is told to make no hook, so only tests with a hook may read its calls.
    LegacyRecordingHook* hook = nullptr;
    eng::SceneObject *cover, *lid, *pistons;
    SelectableObject* selectable;
};

// Only a change of state is carried out and reported. Of two equal calls in a row the second does
// nothing, so four calls leave two entries.
TEST_F(LegacyDetail, ShowingTwiceChangesAndReportsOnce) {
    Build(true);
    selectable->ShowDetail(true);
    selectable->ShowDetail(true);
    ExpectDetail(true);
    EXPECT_EQ(hook->calls, (std::vector<std::string>{"cross Engine shown"}));
    selectable->ShowDetail(false);
    selectable->ShowDetail(false);
    ExpectDetail(false);
    EXPECT_EQ(hook->calls, (std::vector<std::string>{"cross Engine shown", "cross Engine hidden"}));
}

// With the flag off, the call stops before the hook is told as well.
TEST_F(LegacyDetail, WithoutCanShowDetailNothingChangesAndNothingIsReported) {
    Build(true);
    selectable->canShowDetail = false;
    selectable->ShowDetail(true);
    ExpectDetail(false);
    EXPECT_TRUE(hook->calls.empty());
}

TEST_F(LegacyDetail, WithoutAHookTheDetailViewStillChanges) {
    Build(false);
    selectable->ShowDetail(true);
    ExpectDetail(true);
}

// Fields, records and references read from a file, then the initialisation.
TEST_F(LegacyTest, InitialisationFromASceneTakesCentreHighlightAndMarksHitBoxes) {
    // References are written as a path such as "Engine/BoxA" or as a plain name such as "BoxB",
    // and may point to objects that come later in the text. The two "Center" and two "Highlight"
    // children, and the null among the hit boxes, are there to check which one is taken and what
    // is skipped.
    const char* scene = R"({"name": "SceneObjects", "children": [
      {"name": "Engine", "components": [{"type": "SelectableObject", "ID": "Motor", "canAlpha": true,
         "hitboxes": [{"ref": "Engine/BoxA"}, null, {"ref": "BoxB"}],
         "detailSetup": {"objectsToActivate": [{"ref": "Engine/Highlight"}]},
         "transparencySetup": {"alphableObjects": [{"alphaMaterial": "builtin/Default-Material"}]}}],
       "children": [{"name": "Center"}, {"name": "Highlight"}, {"name": "Center"}, {"name": "BoxA"},
                    {"name": "Highlight", "active": false}]},
      {"name": "BoxB"},
      {"name": "Steps", "components": [{"type": "ObjectStepManager",
         "toPutOnTheTable": [{"ref": "Engine", "component": "SelectableObject"}],
         "steps": [{"playScene": true, "playAt": 0.5,
                    "toHighlight": [{"objectToHighlight": {"ref": "Engine", "component": "SelectableObject"},
                                     "color": [1, 0, 0, 1]}],
                    "toShowDetails": [{"show": true}]}]}]}]})";
    eng::SceneObject* root = eng::Instantiate(eng::Template{"legacy.tpl.json", eng::Json::parse(scene)});
    ASSERT_NE(root, nullptr);
    // A field or reference that could not be read would be logged under the template's name.
    EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "legacy.tpl.json"));
    eng::SceneObject* engineGo = root->FindChild("Engine");
    auto* s = engineGo->GetComponent<SelectableObject>();
    ASSERT_NE(s, nullptr);
    std::vector<eng::SceneObject*> children = engineGo->children();
    // The selectable's own centre is the first "Center", while ConvertToCamGroup takes the last
    // one.
    EXPECT_EQ(s->GetCenter(), children[0]->transform());  // the first "Center"
    // The position is the origin, and the walk up the parents ends at once at "SceneObjects", so
    // no ancestor's name follows.
    EXPECT_EQ(s->GetUniqueID(), "Motorp(0.0, 0.0, 0.0)");
    s->HighlightSingle(true, "red");  // the last "Highlight" has no renderer: nothing switches
    EXPECT_FALSE(children[4]->activeSelf());
    EXPECT_FALSE(s->IsHighlighted());
    ASSERT_EQ(s->detailSetup.objectsToActivate.size(), 1u);
    // The reference by path finds the first "Highlight", although the selectable itself uses the
    // last one.
    EXPECT_EQ(s->detailSetup.objectsToActivate[0].get(), children[1]);
    ASSERT_EQ(s->transparencySetup.alphableObjects.size(), 1u);
    EXPECT_NE(s->transparencySetup.alphableObjects[0].alphaMaterial, nullptr);
    // Both hit boxes get exactly one mark that points back to the selectable, whether the box lies
    // below it or elsewhere in the scene.
    for (eng::SceneObject* box : {children[3], root->FindChild("BoxB")}) {
        auto marks = box->GetComponents<HitboxScript>();
        ASSERT_EQ(marks.size(), 1u) << box->name;
        EXPECT_EQ(marks[0]->sel.get(), s);
    }
    auto* steps = root->FindChild("Steps")->GetComponent<ObjectStepManager>();
    // The sizes are asserted before the nested records are read by index.
    ASSERT_EQ(steps->steps.size(), 1u);
    EXPECT_EQ(steps->toPutOnTheTable[0].get(), s);
    EXPECT_TRUE(steps->steps[0].playScene);
    EXPECT_EQ(steps->steps[0].toHighlight[0].objectToHighlight.get(), s);
    EXPECT_TRUE(steps->steps[0].toShowDetails[0].show);
}

TEST_F(LegacyTest, CentreFallsBackToTheOwnTransformAndIsLookedUpAgain) {
    SelectableObject* s = Selectable("Crate");
    EXPECT_EQ(s->GetCenter(), s->transform());
    eng::SceneObject* late = eng::SceneObject::Create("Center", s->gameObject());
    // The fallback to the own transform was not remembered, so a "Center" added later is found.
    EXPECT_EQ(s->GetCenter(), late->transform());
    eng::SceneObject* other = eng::SceneObject::Create("Elsewhere");
    // A centre set by hand takes precedence over the "Center" child, even if it lies outside the
    // object.
    s->center = other;
    EXPECT_EQ(s->GetCenter(), other->transform());
}

}  // namespace
}  // namespace tomo::test
