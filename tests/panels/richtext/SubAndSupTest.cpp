// Superscripts and subscripts drawn from marked glyphs, and the input field's two forms.
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "panels/richtext/InputConverter.h"
#include "panels/richtext/RichTextOrganizerTest.h"
#include "panels/richtext/SubAndSupHandler.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

// Checks how sub and sup tags become small, shifted glyphs, and how rich text moves between its
// editing and display forms. The handler first rewrites a tag as a colour whose alpha is a marker,
// and later finds the marked glyphs by that alpha, resizes them and closes the gap. The tests
// follow this path once through a real text object and once with handmade quads. The remaining
// tests attach components to scene objects and run frames, since the components do their work
// there.
class SubAndSup : public eng::test::EngineTest {
protected:
    // Overflow keeps the text on one line whatever its width, so glyph positions of two texts can
    // be compared directly.
    eng::Text* MakeText(const std::string& value) {
        auto* o = eng::SceneObject::Create("Formula", nullptr, &eng::TypeOf<eng::RectTransform>());
        static_cast<eng::RectTransform*>(o->transform())->SetSizeDelta({400, 100});
        auto* text = o->AddComponent<eng::Text>();
        text->fontSize = 40;
        text->color = eng::Color::black;
        text->horizontalOverflow = eng::HorizontalWrapMode::Overflow;
        text->text = value;
        return text;
    }
    // With a font size of 10 the expected numbers are easy to follow: half is 5 and a tenth is 1.
    // Only the alpha tells one quad's kind from another's.
    static eng::GlyphQuad Quad(float x, float y, float w, float h, float alpha) {
        eng::GlyphQuad q;
        q.rect = {x, y, w, h};
        q.fontSize = 10;
        q.color = {0, 0, 0, alpha};
        return q;
    }
};

TEST_F(SubAndSup, SubscriptIsHalfSizeATenthLowerAndTheNextGlyphMovesLeft) {
    eng::Text* plain = MakeText("H2O");
    // This is a copy of the untouched layout, used as the reference for the second text, which has
    // the same size and font.
    const std::vector<eng::GlyphQuad> before = plain->glyphs();
    eng::Text* text = MakeText("H<sub>2</sub>O");
    text->gameObject()->AddComponent<SubAndSupHandler>();
    Frames(2);
    // FD is 253, the alpha that marks a subscript. The tags themselves yield no glyphs, so three
    // remain.
    EXPECT_EQ(text->text, "H<color=#000000FD>2</color>O");
    const std::vector<eng::GlyphQuad>& after = text->glyphs();
    ASSERT_EQ(after.size(), 3u);
    ASSERT_EQ(before.size(), 3u);
    const eng::Rect two = before[1].rect;
    EXPECT_NEAR(after[1].rect.width, two.width / 2, 1e-3f);
    EXPECT_NEAR(after[1].rect.height, two.height / 2, 1e-3f);
    EXPECT_NEAR(after[1].rect.yMin(), two.yMin() - 4, 1e-3f);  // a tenth of 40
    // The marker alpha must not reach the screen: the glyph is fully opaque again.
    EXPECT_EQ(after[1].color, eng::Color::black);
    EXPECT_NEAR(after[2].rect.x, before[2].rect.x - two.width / 2, 1e-3f);
    EXPECT_EQ(after[0].rect, before[0].rect);
}

TEST_F(SubAndSup, GlyphTransform) {
    SubAndSupHandler handler;
    struct Case {
        const char* name;
        std::vector<eng::GlyphQuad> in;
        std::vector<eng::Rect> out;
    };
    // The markers are 8-bit alphas, 254 for superscript and 253 for subscript, written as the
    // floats a colour holds. In the third case each subscript gives up 5 of its width, so the
    // second moves from 10 to 5 and the plain glyph from 20 to 10. A new line starts again from no
    // shift.
    const float sup = 254 / 255.0f, sub = 253 / 255.0f;
    const Case cases[] = {
        {"superscript raised by half the font size, next glyph shifted",
         {Quad(0, 0, 10, 10, 1), Quad(10, 0, 10, 10, sup), Quad(20, 0, 10, 10, 1)},
         {{0, 0, 10, 10}, {10, 5, 5, 5}, {15, 0, 10, 10}}},
        {"a superscript ending a line leaves the next line alone",
         {Quad(0, 0, 10, 10, 1), Quad(10, 0, 10, 10, sup), Quad(0, -20, 10, 10, 1), Quad(10, -20, 10, 10, 1)},
         {{0, 0, 10, 10}, {10, 5, 5, 5}, {0, -20, 10, 10}, {10, -20, 10, 10}}},
        {"shifts add up along a line",
         {Quad(0, 0, 10, 10, sub), Quad(10, 0, 10, 10, sub), Quad(20, 0, 10, 10, 1)},
         {{0, -1, 5, 5}, {5, -1, 5, 5}, {10, 0, 10, 10}}},
        {"other alphas are plain glyphs", {Quad(0, 0, 10, 10, 0.5f)}, {{0, 0, 10, 10}}},
        {"no glyphs", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<eng::GlyphQuad> quads = c.in;
        handler.ModifyGlyphs(quads);
        ASSERT_EQ(quads.size(), c.out.size()) << c.name;
        for (size_t i = 0; i < quads.size(); ++i) EXPECT_EQ(quads[i].rect, c.out[i]) << c.name << " glyph " << i;
    }
}

TEST_F(SubAndSup, ColourFromTheTextAndMissingText) {
    // Channels are cut, not rounded: 0.5 * 255 is 127.5 and gives 7f, while 0.2 gives 51, which is
    // 33.
    EXPECT_EQ(SubAndSupHandler::HexOf({1, 0.5f, 0.2f, 1}), "ff7f33");
    auto* bare = eng::SceneObject::Create("Bare")->AddComponent<SubAndSupHandler>();
    Frames(1);
    EXPECT_TRUE(log.Contains("LetterSpacing: Missing Text component"));
    EXPECT_FALSE(bare->enabled());
}

TEST_F(SubAndSup, InputFieldSwitchesBetweenEditAndShowForms) {
    auto* o = eng::SceneObject::Create("Note", nullptr, &eng::TypeOf<eng::RectTransform>());
    auto* field = o->AddComponent<eng::InputField>();
    auto* converter = o->AddComponent<InputConverter>();
    converter->tags = {{"[b]", "[/b]", "<b>", "</b>"}};
    Frames(1);
    field->SetText("a[b]c");
    converter->SetShow();
    EXPECT_EQ(field->text(), "a<b>c</b>");
    // The way back does not restore the typed text exactly, because the closing tag added for
    // display stays.
    converter->UnSetState(true);
    EXPECT_EQ(field->text(), "a[b]c[/b]");
    // A converter without an input field removes itself, so it is looked up again by name and the
    // old pointer is not used.
    auto* lonely = eng::SceneObject::Create("Lonely")->AddComponent<InputConverter>();
    (void)lonely;
    Frames(2);
    EXPECT_EQ(eng::SceneObject::Find("Lonely")->GetComponent<InputConverter>(), nullptr);
}

TEST_F(SubAndSup, OrganizerAidLogsOnlyInDevelopmentBuilds) {
    auto* aid = eng::SceneObject::Create("Aid")->AddComponent<RichTextOrganizerTest>();
    aid->mensagem = "q[b]r";
    aid->tags = {{"[b]", "[/b]", "<b>", "</b>"}};
    eng::Application::SetDevelopmentBuild(false);
    Frames(2);
    EXPECT_FALSE(log.Contains("q<b>r</b>"));
    auto* dev = eng::SceneObject::Create("Aid2")->AddComponent<RichTextOrganizerTest>();
    dev->mensagem = "q[b]r";
    dev->tags = aid->tags;
    eng::Application::SetDevelopmentBuild(true);
    Frames(2);
    EXPECT_TRUE(log.Contains("q<b>r</b>"));
    // The input had no closing tag, so this line can only come from converting the display form
    // back.
    EXPECT_TRUE(log.Contains("q[b]r[/b]"));
    // The flag belongs to the application and not to these objects, so it is put back for whatever
    // runs next.
    eng::Application::SetDevelopmentBuild(false);
}

}  // namespace
}  // namespace tomo::test
