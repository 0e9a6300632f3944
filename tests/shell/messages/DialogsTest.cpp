/*
 * Opens message dialogs and canvases built from style templates and checks their captions,
 * actions, lifetime and parent canvas, along with the text tokens that fill labels by language.
 * Dialogs are made through the messager, hang under the overlay canvas and are driven here by
 * pressing their buttons. Destroyed objects go away with the next frame, so tests hold a
 * reference, run a frame and then look at it. The fixture's helpers reach into a dialog by child
 * path.
 */
#include <gtest/gtest.h>

#include "engine/core/scenes/SceneLoader.h"
#include "engine/io/Bundles.h"
#include "engine/io/Files.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"
#include "shell/messages/UIMSimple.h"
#include "shell/messages/UIMessager.h"
#include "shell/text/TextXMLToken.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {
namespace {

// Dialogs and canvases from the sample book's style templates.
class Dialogs : public ShellTest {
protected:
    Dialogs() { eng::Resources::SetRoot(eng::test::SourceDir() / "books/sample/resources"); }

    static std::string TextOf(eng::SceneObject* dialog, const std::string& path) {
        auto* o = dialog->FindChild(path);
        auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // The path must lead to an existing button, as neither lookup is checked.
    static void Press(eng::SceneObject* dialog, const std::string& path) {
        dialog->FindChild(path)->GetComponent<eng::Button>()->Press();
    }
    // Walks the whole tree under every root object, so a duplicate or a leftover is counted
    // wherever it hangs.
    size_t Count(const std::string& name) {
        size_t n = 0;
        for (auto* root : eng::AllRootObjects())
            root->Walk([&](eng::SceneObject* o) {
                n += o->name == name;
                return true;
            });
        return n;
    }
};

TEST_F(Dialogs, CanvasesAreFoundByNameOrMadeFromTheStyle) {
    eng::SceneObject::Create("EventSystem");
    eng::Canvas* overlay = CanvasManager::GetOverlayCanvas();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->gameObject()->name, "OverlayCanvas");
    // A second request has to return the canvas already made. The counts below confirm that no
    // further copy was created.
    EXPECT_EQ(CanvasManager::GetOverlayCanvas(), overlay);
    EXPECT_EQ(Count("EventSystem"), 1u);  // the scene's own was used
    EXPECT_EQ(Count("OverlayCanvas"), 1u);
    EXPECT_EQ(&CanvasManager::Instance(), &CanvasManager::Instance());
    EXPECT_NE(CanvasManager::GetWorldCanvas(), nullptr);
    EXPECT_FALSE(CanvasManager::IsMouseOverGUI());  // that event system object has no component
}

// The manager looks its templates up once and makes each canvas when it is first asked for. A
// bundle load and unload in between clear the resources' cache, and the book's resources then
// go away: the canvases are still made from the templates looked up.
TEST_F(Dialogs, CanvasesAreMadeFromTheTemplatesLookedUpEvenAfterTheResourcesChange) {
    eng::SceneObject::Create("EventSystem");
    // This first call makes the manager look up its templates, so it must come while the sample
    // book's resources are still set.
    CanvasManager::Instance();
    std::filesystem::path bundle = data.path() / "bundles" / "Extra";
    eng::Files::WriteText(bundle / "Note.txt", "extra");
    ASSERT_TRUE(eng::Bundles::Load(bundle));
    ASSERT_TRUE(eng::Bundles::Unload("Extra"));
    eng::Resources::SetRoot(resources());
    // Proves that the template can no longer be found through the resources, so the canvas made
    // next can only come from the one the manager kept.
    ASSERT_EQ(StyleManager::GetTemplate("WorldCanvas"), nullptr);
    eng::Canvas* world = CanvasManager::GetWorldCanvas();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->gameObject()->name, "WorldCanvas");
    EXPECT_EQ(world->renderMode, eng::RenderMode::WorldSpace);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(Dialogs, MessageOkNamesTheDialogAndCaptionsItsButton) {
    // The object's name is "UIM_" followed by the message text. With no caption given, the button
    // reads "Ok".
    eng::SceneObject* d = UIMessager::ShowMessage("Saved", false);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name, "UIM_Saved");
    EXPECT_EQ(d->parent(), CanvasManager::GetOverlayCanvasGO());
    EXPECT_EQ(TextOf(d, "Panel/Text"), "Saved");
    EXPECT_EQ(TextOf(d, "Panel/OkButton/Label"), "Ok");
    EXPECT_EQ(d->FindChild("Blocker"), nullptr);
    // The last argument asks for the blocking variant, which is the one that has a "Blocker"
    // child.
    eng::SceneObject* b = UIMessager::ShowMessage("Again", "Fine", true);
    EXPECT_NE(b->FindChild("Blocker"), nullptr);  // the blocking variant
    EXPECT_EQ(TextOf(b, "Panel/OkButton/Label"), "Fine");
}

TEST_F(Dialogs, OkCancelRunsTheChosenActionOnceThenCloses) {
    int ok = 0, cancel = 0;
    eng::SceneObject* d = UIMessager::ShowOkCancel("Title", "Body", "Yes", "No", [&] { ++ok; }, [&] { ++cancel; }, true);
    EXPECT_EQ(TextOf(d, "Panel/Title"), "Title");
    EXPECT_EQ(TextOf(d, "Panel/Text"), "Body");
    EXPECT_EQ(TextOf(d, "Panel/OkButton/Label"), "Yes");
    EXPECT_EQ(TextOf(d, "Panel/CancelButton/Label"), "No");
    Press(d, "Panel/OkButton");
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
    // Taken right after the press, while the object still exists. The reference turns empty once
    // the frame has removed the dialog.
    eng::Ref<eng::SceneObject> ref(d);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(Dialogs, AReusableDialogIsOnlyHidden) {
    eng::SceneObject* d = UIMessager::ShowAlert("Hi", false);
    eng::Ref<eng::SceneObject> ref(d);
    // Set on the finished dialog before the press, because closing is when it matters: the object
    // is switched off instead of destroyed and can be shown again.
    d->GetComponent<UIMSimple>()->reusable = true;
    Press(d, "Panel/Button");
    Frames(1);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(d->activeSelf());
}

TEST_F(Dialogs, OverridableAlertsReplaceEachOtherOnly) {
    eng::Ref<eng::SceneObject> plain = UIMessager::ShowAlert("plain", false);
    // The third argument makes an alert overridable. Showing "two" removes "one", the overridable
    // alert before it, but leaves the plain alert alone, and the current alert then points to
    // "two".
    eng::Ref<eng::SceneObject> first = UIMessager::ShowAlert("one", false, true);
    eng::Ref<eng::SceneObject> second = UIMessager::ShowAlert("two", false, true);
    Frames(1);
    EXPECT_TRUE(plain);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(UIMessager::currentAlertGO().get(), second.get());
}

TEST_F(Dialogs, AnAlertWithAnActionKeepsAnEmptyCaption) {
    int runs = 0;
    // This form takes an action but no caption, and the label is left empty instead of getting a
    // default text.
    eng::SceneObject* d = UIMessager::ShowAlert("Note", [&] { ++runs; }, false);
    EXPECT_EQ(TextOf(d, "Panel/Button/Label"), "");
    Press(d, "Panel/Button");
    EXPECT_EQ(runs, 1);
}

TEST_F(Dialogs, CustomDialogsWithoutTextsOrHolders) {
    // With no texts and no actions the dialog keeps what its template holds, and its name is the
    // bare "UIMessage", as there is no text to add.
    eng::SceneObject* about = UIMessager::ShowCustomMessage({}, {}, "UIMessageAboutPanel");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->name, "UIMessage");
    // A template without a holder shows nothing and leaves nothing behind, not even the
    // registration of an overridable alert.
    UIMessager::shouldRegisterAlert() = true;
    // The template exists but has no dialog component, so the call fails after the registration
    // flag was set. It must clear the flag, or the next dialog would be registered as an
    // overridable alert. The object made from the template has to go as well, which the count of
    // canvases checks.
    EXPECT_EQ(UIMessager::ShowCustomMessage({"x"}, {}, "OverlayCanvas"), nullptr);
    EXPECT_FALSE(UIMessager::shouldRegisterAlert());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "has no dialog holder"));
    EXPECT_EQ(Count("OverlayCanvas"), 1u);  // only the real one
    // An unknown template name gives null as well.
    EXPECT_EQ(UIMessager::ShowCustomMessage({"x"}, {}, "Missing"), nullptr);
}

TEST_F(Dialogs, ACaptionOnAGrandchildOfAButtonIsAPlainText) {
    // The text sits two levels below the button, under "Wrap". It is therefore listed among the
    // plain texts, and the button is left without a caption.
    eng::Template t{"t", eng::Json::parse(R"({"name": "D", "components": [{"type": "UIMSimple"}], "children": [
        {"name": "B", "components": [{"type": "Button"}], "children": [
            {"name": "Wrap", "children": [{"name": "Deep", "components": [{"type": "Text"}]}]}]}]})")};
    eng::SceneObject* d = eng::Instantiate(t);
    auto* h = d->GetComponent<UIMSimple>();
    ASSERT_EQ(h->texts.size(), 1u);
    ASSERT_EQ(h->buttons.size(), 1u);
    EXPECT_FALSE(h->buttons[0]->buttonText);
    h->SetText("plain", 0);
    // There is one text, so index 5 is out of range and the call changes nothing.
    h->SetText("ignored", 5);
    EXPECT_EQ(TextOf(d, "B/Wrap/Deep"), "plain");
}

TEST_F(Dialogs, TextTokensFillTheirTextInTheCurrentLanguage) {
    auto* o = eng::SceneObject::Create("T", nullptr, &eng::TypeOf<eng::RectTransform>());
    auto* text = o->AddComponent<eng::Text>();
    eng::Template t{"t", eng::Json::parse(R"({"name": "Rich", "components": [{"type": "Text"},
        {"type": "TextXMLTokenRich", "token": "DISPLAY_SampleBook", "tagFileName": "AppNames"}]})")};
    GlobalSettings::languageIndex() = 0;
    // The token and its file name come from the template, so the text is already filled when
    // Instantiate returns, in the language set just before.
    eng::SceneObject* rich = eng::Instantiate(t);
    EXPECT_EQ(rich->GetComponent<eng::Text>()->text, "Sample Book");
    auto* token = o->AddComponent<TextXMLToken>();
    // A token component with no token set blanks the text on the same object as soon as it is
    // added.
    EXPECT_EQ(text->text, "");
    token->SetToken("CANCEL");
    EXPECT_EQ(text->text, "Cancel");
    token->Clear();
    EXPECT_EQ(text->text, "");
    // Square brackets become angle brackets, so "[b]" turns into "<b>". A backslash before a
    // bracket keeps it as a plain bracket and is itself dropped.
    EXPECT_EQ(TextXMLTokenRich::ConvertBrackets("[b]x[/b] \\[y\\]"), "<b>x</b> [y]");
}

}  // namespace
}  // namespace tomo::test
