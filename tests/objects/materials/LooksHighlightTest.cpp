// The highlighters: hexadecimal colours, overlay parts, the colour picker and the colour buttons.
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "objects/materials/MOAlphaControl.h"
#include "objects/materials/MOHighlight.h"
#include "objects/materials/MOHighlightMesh.h"
#include "objects/menus/MOMenuButton.h"
#include "shell/interface/StyleManager.h"
#include "tests/objects/materials/LooksFixture.h"

namespace tomo::test {
namespace {

// Adds overlay parts, which start hidden and are shown by a highlight, unlike those from Part,
// which are visible and get recoloured.
class LooksHighlightTest : public LooksTest {
protected:
    // An inactive overlay part with one material per colour given; nullopt: a material without "_Color".
    eng::SceneObject* Overlay(const std::string& name, std::vector<std::optional<eng::Color>> colours) {
        auto* part = eng::SceneObject::Create(name, model);
        auto* renderer = part->AddComponent<eng::MeshRenderer>();
        for (auto& c : colours) {
            // The shader decides whether the material has a "_Color" to read an alpha from, so the
            // nullopt case needs another shader, not just an unset colour.
            auto m = std::make_shared<eng::Material>(c ? "Custom/Outline" : "Unlit/Texture");
            if (c) m->SetColor(*c);
            renderer->sharedMaterials.push_back(m);
        }
        // Starts hidden, so that activeSelf() alone tells whether a highlight is showing.
        part->SetActive(false);
        return part;
    }
    // The vector is a copy but its pointers are shared, so the colours read are the ones the
    // renderer holds now.
    static std::vector<std::shared_ptr<eng::Material>> Materials(eng::SceneObject* part) {
        return part->GetComponent<eng::Renderer>()->sharedMaterials;
    }
};

// HighlightWithHex on an overlay highlighter whose materials take the colour as it is.
struct HexCase {
    const char* hex;
    bool highlightedBefore;  // in blue with alpha 0.25
    bool highlighted;
    eng::Color color;  // highlightColor afterwards
    // Whether the text was reported as unreadable.
    bool warning;
};

// GoogleTest finds this by argument-dependent lookup when it prints a failing case.
void PrintTo(const HexCase& c, std::ostream* os) { *os << '"' << c.hex << '"'; }

class LooksHex : public LooksHighlightTest, public ::testing::WithParamInterface<HexCase> {};

// The alpha is neither 0 nor 1, so a colour that inherits it can be told from one that took an
// opaque default.
const eng::Color kBlueQuarter{0, 0, 1, 0.25f};

// Unreadable text is treated as a request for the last colour. With nothing shown, that highlights
// in blue; with blue already shown, it is the same colour again and so removes the highlight.
TEST_P(LooksHex, ReadsTheTextOrFallsBackToTheLastColour) {
    eng::SceneObject* part = Overlay("Glow_Highlight", {eng::Color::white});
    auto* h = eng::test::AddConfigured<MOHighlight>(*model, [&](MOHighlight& c) {
        // With keepAlpha on, the white material's alpha of 1 would be shown instead of the
        // requested one, and the material check below would fail.
        c.keepAlpha = false;
        c.highlightColor = kBlueQuarter;
    });
    if (GetParam().highlightedBefore) h->Highlight(kBlueQuarter);
    // Drops whatever the set-up logged, so the warning checked below can only come from the
    // hexadecimal request.
    log.Clear();

    h->HighlightWithHex(GetParam().hex);
    EXPECT_EQ(h->isHighlighted(), GetParam().highlighted);
    EXPECT_EQ(part->activeSelf(), GetParam().highlighted);
    ExpectColor(h->highlightColor, GetParam().color);
    if (GetParam().highlighted) ExpectColor(Materials(part)[0]->color(), GetParam().color);
    EXPECT_EQ(log.Contains(eng::LogLevel::Warning, "Could not read the highlight colour"), GetParam().warning);
}

// The red read from six digits, joined with the alpha left from kBlueQuarter.
const eng::Color kRedQuarter{1, 0, 0, 0.25f};

// Signs "#" are dropped wherever they stand: "#FF#00#00#4D" reads as FF 00 00 4D, and 4D is 77,
// giving alpha 77/255. The length matters as well: "FF0000G0" has eight characters, so its last
// pair is read as alpha and fails, while "FF0000zz9" has nine and keeps the last alpha without a
// warning. "-10000" has six characters, but a minus is no digit, even though a general number
// parser would accept "-1".
INSTANTIATE_TEST_SUITE_P(Texts, LooksHex, ::testing::Values(
    HexCase{"#FF000080", false, true, {1, 0, 0, 128 / 255.0f}, false},
    HexCase{"FF0000", false, true, kRedQuarter, false},          // the alpha of the last colour
    HexCase{"ff0000", true, true, kRedQuarter, false},
    HexCase{"#00fF00", false, true, {0, 1, 0, 0.25f}, false},
    HexCase{"FF00007", false, true, kRedQuarter, false},         // a seventh digit is ignored
    HexCase{"FF0000zz9", false, true, kRedQuarter, false},       // so are later characters
    HexCase{"#FF#00#00#4D", false, true, {1, 0, 0, 77 / 255.0f}, false},
    HexCase{"xyz", false, true, kBlueQuarter, true},             // falls back to the last colour ...
    HexCase{"xyz", true, false, kBlueQuarter, true},             // ... which removes it when shown
    HexCase{"GG0000", true, false, kBlueQuarter, true},
    HexCase{"-10000", true, false, kBlueQuarter, true},
    HexCase{"FF0000G0", true, false, kBlueQuarter, true},
    HexCase{"", true, false, kBlueQuarter, true}));

// The alpha travels along the materials in order, even from one part to the next: 0.3 is read from
// the first material of the first part, then used for its second material and for the only one of
// the second part. Both spellings of the name ending are found.
TEST_F(LooksHighlightTest, OverlayKeepsEachMaterialsAlphaAndCarriesItToMaterialsWithoutColour) {
    eng::SceneObject* first = Overlay("A_highlight", {eng::Color{1, 1, 1, 0.3f}, std::nullopt});
    eng::SceneObject* second = Overlay("B_Highlight", {std::nullopt});
    auto* h = model->AddComponent<MOHighlight>();
    h->Highlight({1, 0, 0, 0.9f});
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    // Red comes from the request and 0.3 from the material; the requested 0.9 is not shown
    // anywhere.
    const eng::Color expected{1, 0, 0, 0.3f};
    for (auto& m : Materials(first)) {
        ExpectColor(m->GetColor("_Color"), expected);
        ExpectColor(m->GetColor("_OutlineColor"), expected);
    }
    ExpectColor(Materials(second)[0]->GetColor("_Color"), expected);
    ExpectColor(h->highlightColor, {1, 0, 0, 0.9f});  // its own alpha, not the materials'

    // Removing the highlight hides the parts but leaves highlightColor alone, which is what lets a
    // later toggle bring the same colour back.
    h->Unhighlight();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_FALSE(h->isHighlighted());
    ExpectColor(h->highlightColor, {1, 0, 0, 0.9f});
}

TEST_F(LooksHighlightTest, OverlayWithoutKeepAlphaShowsTheColourAsItIs) {
    eng::SceneObject* part = Overlay("Glow_highlight", {eng::Color{1, 1, 1, 0.3f}});
    // The reverse of the default: the requested 0.9 reaches both colour properties and the
    // material's own 0.3 is lost.
    auto* h = eng::test::AddConfigured<MOHighlight>(*model, [&](MOHighlight& c) {
        c.keepAlpha = false;
    });
    h->Highlight({0, 1, 0, 0.9f});
    ExpectColor(Materials(part)[0]->GetColor("_Color"), {0, 1, 0, 0.9f});
    ExpectColor(Materials(part)[0]->GetColor("_OutlineColor"), {0, 1, 0, 0.9f});
    h->ToggleHighlight();
    EXPECT_FALSE(part->activeSelf());
    h->ToggleHighlight();  // brings the last colour back
    EXPECT_TRUE(part->activeSelf());
    EXPECT_TRUE(h->isHighlighted());
}

TEST_F(LooksHighlightTest, ThePickerIsMadeOnceAndEachPickHighlights) {
    eng::SceneObject* part = Part("Body_mesh");
    auto* h = model->AddComponent<MOHighlightMesh>();
    // Lets the highlighter start before the picker is asked for.
    Frames(1);
    h->ShowColorPicker();
    eng::SceneObject* panel = h->colorPickerPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name, "Highlight_Color_Picker");
    EXPECT_EQ(panel->parent()->name, "OverlayCanvas");
    Frames(1);  // the picker starts

    eng::SceneObject* button = panel->FindDescendant("ColorBtn_Red", true);
    ASSERT_NE(button, nullptr);
    // Goes through the button's own press, so the path from the picker's button to the highlighter
    // is covered as well as the result.
    button->GetComponent<eng::Button>()->Press();
    EXPECT_TRUE(h->isHighlighted());
    ExpectColor(Shown(part)->color(), {1, 0, 0, 1});
    button->GetComponent<eng::Button>()->Press();  // the same colour again removes it
    EXPECT_FALSE(h->isHighlighted());
    // A pick, even one that removes the highlight, leaves the panel open; the OK and Cancel
    // buttons close it.
    EXPECT_TRUE(panel->activeSelf());

    // Closing only deactivates the panel. That is why the next ShowColorPicker can return the same
    // object, which the pointer comparison below checks.
    panel->FindDescendant("OKBtn", true)->GetComponent<eng::Button>()->Press();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Done!"));
    h->ShowColorPicker();
    EXPECT_EQ(h->colorPickerPanel(), panel);
    EXPECT_TRUE(panel->activeSelf());
    panel->FindDescendant("CancelBtn", true)->GetComponent<eng::Button>()->Press();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Canceled!"));
}

// A decimal comma for every stream that takes the global locale.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Runs its tests under a global locale with a decimal comma, to show that button names do not
// depend on the user's locale.
class LooksButtons : public LooksHighlightTest {
protected:
    // The locale object owns the facet and deletes it with its last reference, so there is no
    // delete here. locale::global returns the locale it replaces, which is kept for the
    // destructor. The base fixture is built before this, still under the old locale.
    LooksButtons() : previous(std::locale::global(std::locale(std::locale::classic(), new CommaDecimals))) {}
    // The global locale belongs to the whole process; without this, later tests would write
    // decimal commas too.
    ~LooksButtons() override { std::locale::global(previous); }
    std::locale previous;
};

// The order counts, since the test below picks red, yellow and the last button by index. Yellow's
// 0.92156863 is 235/255 and its 0.015686275 is 4/255, so the names also pin down how many digits
// are written.
const std::vector<std::string> kColourButtons{
    "Highlight_Color (0, 0, 1; 1)", "Highlight_Color (1, 0, 0; 1)",
    "Highlight_Color (1, 0.92156863, 0.015686275; 1)", "Highlight_Color (0, 1, 0; 1)",
    "Highlight_Color_MoreOptions"};

TEST_F(LooksButtons, BothHighlightersOfferTheFourColoursThenMoreWithPointDecimals) {
    // A stream takes the global locale when it is constructed, so this one proves the comma is in
    // force. Without this check, the test could pass under a point locale and prove nothing.
    std::ostringstream comma;
    comma << 0.5;
    ASSERT_EQ(comma.str(), "0,5");  // the global locale writes commas
    Overlay("Glow_highlight", {eng::Color::white});
    Part("Body_mesh");
    auto* overlay = model->AddComponent<MOHighlight>();
    auto* mesh = model->AddComponent<MOHighlightMesh>();
    Frames(1);
    auto buttonTemplate = StyleManager::GetTemplate("MOMenuButton");
    ASSERT_TRUE(buttonTemplate);
    // A separate copy of the button template, made only to learn which sprite an untouched button
    // has.
    eng::SceneObject* sample = eng::Instantiate(*buttonTemplate);
    const std::string templateIcon = sample->GetComponent<MOMenuButton>()->icon->sprite;
    for (MOHighlighter* h : std::vector<MOHighlighter*>{overlay, mesh}) {
        std::vector<eng::SceneObject*> buttons = Buttons(*h);
        EXPECT_EQ(Names(buttons), kColourButtons);
        // The mismatch is already recorded as a failure; skipping here avoids indexing past the
        // end and still lets the other highlighter be checked.
        if (buttons.size() != kColourButtons.size()) continue;
        auto* more = buttons[4]->GetComponent<MOMenuButton>();
        auto* yellow = buttons[2]->GetComponent<MOMenuButton>();
        ASSERT_TRUE(more && yellow);
        EXPECT_EQ(more->icon->sprite, "Style-Default/More");
        // White leaves the icon's own colours as they are, unlike the colour buttons, whose icons
        // are tinted.
        ExpectColor(more->icon->color, eng::Color::white);
        EXPECT_EQ(yellow->icon->sprite, templateIcon);  // the template's icon, tinted
        ExpectColor(yellow->icon->color, eng::Color::yellow);
        // Index 1 is the red button, matching the colour expected below.
        buttons[1]->GetComponentInChildren<eng::Button>(true)->onClick.Invoke();  // what a click runs
        EXPECT_TRUE(h->isHighlighted());
        ExpectColor(h->highlightColor, {1, 0, 0, 1});
    }
}

// The two buttons set a state rather than toggle it here: the first adds the transparent change on
// top of the part's own material, and the second takes it off again.
TEST_F(LooksButtons, TheAlphaControlOffersAlphaThenOpaque) {
    eng::SceneObject* part = Part("Body_mesh");
    auto* alpha = eng::test::AddConfigured<MOAlphaControl>(*model, [&](MOAlphaControl& c) {
        c.addAlphablesAutomatically = true;
    });
    Frames(1);
    std::vector<eng::SceneObject*> buttons = Buttons(*alpha);
    ASSERT_EQ(Names(buttons), (std::vector<std::string>{"Show_Alpha", "Show_Opaque"}));
    EXPECT_EQ(buttons[0]->GetComponent<MOMenuButton>()->icon->sprite, "Style-Default/ObjectCutted");
    EXPECT_EQ(buttons[1]->GetComponent<MOMenuButton>()->icon->sprite, "Style-Default/IconObject");
    eng::SceneObject* openIcon = alpha->menuObject()->FindDescendant("MenuIconImg", true);
    ASSERT_NE(openIcon, nullptr);
    EXPECT_EQ(openIcon->GetComponent<eng::Image>()->sprite, "Style-Default/Alpha");
    EXPECT_EQ(alpha->menuObject()->name, "Model - ObjectMenu(1)");
    buttons[0]->GetComponentInChildren<eng::Button>(true)->onClick.Invoke();  // what a click runs
    EXPECT_TRUE(alpha->alpha);
    // The part's own material and the transparent one.
    EXPECT_EQ(Depth(part), 2u);
    buttons[1]->GetComponentInChildren<eng::Button>(true)->onClick.Invoke();  // what a click runs
    EXPECT_FALSE(alpha->alpha);
    EXPECT_EQ(Depth(part), 1u);
}

// The interactable flag governs the submenu only; requests from code still work.
TEST_F(LooksHighlightTest, ANonInteractableHighlighterAddsNoButtonsButStillHighlights) {
    Part("Body_mesh");
    auto* h = eng::test::AddConfigured<MOHighlightMesh>(*model, [&](MOHighlightMesh& c) {
        c.interactable = false;
    });
    Frames(1);
    EXPECT_EQ(h->menuObject(), nullptr);
    h->Highlight(eng::Color::green);
    EXPECT_TRUE(h->isHighlighted());
}

// Covers what a template can set and what can be called by name. The overlay hangs under model,
// not under the lamp, and the automatic search is off, so the part has to be listed by hand.
TEST_F(LooksHighlightTest, ASceneSetsTheSharedFieldsAndBindsTheDefaultHighlight) {
    eng::SceneObject* part = Overlay("Glow_highlight", {eng::Color::white});
    Resource("Lab.tpl.json", R"({"name": "Lamp", "components": [
        {"type": "MOHighlight", "addHighlightsAutomatically": false, "keepAlpha": false,
         "highlightColor": "#FF000080"}]})");
    auto t = eng::Resources::LoadTemplate("Lab");
    ASSERT_TRUE(t);
    eng::SceneObject* lamp = eng::Instantiate(*t);
    auto* h = lamp->GetComponent<MOHighlight>();
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(h->addHighlightsAutomatically);
    // The hexadecimal text in the template carries its alpha along: 80 is 128, giving 128/255.
    ExpectColor(h->highlightColor, {1, 0, 0, 128 / 255.0f});
    h->highlightObjects = {part};
    lamp->SendMessage("Highlight");  // blue, whatever the last colour
    EXPECT_TRUE(h->isHighlighted());
    ExpectColor(h->highlightColor, eng::Color::blue);
    // This name hides the overlay just as Unhighlight does.
    lamp->SendMessage("UnhighlightGroups");
    EXPECT_FALSE(part->activeSelf());
}

}  // namespace
}  // namespace tomo::test
