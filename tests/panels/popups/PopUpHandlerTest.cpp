// The pop-up window: default ids, texts and their navigation, bookmarks and the scroll to them,
// sizes and the side image's share of the view.
#include <gtest/gtest.h>

#include "engine/core/scenes/SceneLoader.h"
#include "engine/ui/layout/Canvas.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"
#include "tests/panels/popups/PopUpFixture.h"

namespace tomo::test {
namespace {

// Works on a window instantiated directly from the pop-up template, with no trigger manager
// involved. LoadText cuts a text at its ### marks into pieces with bookmarks and files them under
// an id; the first text loaded becomes current, and later loads leave it so. The navigation calls
// then change the current text or bookmark, switch the arrow buttons and start a scroll that needs
// frames to finish. The tests read the result from the current text, the buttons and the scroll
// view.
class PopUpHandlerTest : public PopUpTest {
protected:
    PopUpHandlerTest() {
        auto tmpl = StyleManager::GetTemplate("PopUp");
        window = eng::Instantiate(*tmpl, CanvasManager::GetOverlayCanvasGO(), false)->GetComponent<PopUpHandler>();
    }
    // Indexes the pieces of the current text, so a text has to be loaded first.
    eng::Text* PieceWidget(int i) { return window->currentText->texts[i].get(); }
    bool Active(eng::Ref<eng::SceneObject>& button) { return button->activeSelf(); }
    float ScrollY() { return window->ScrollView()->verticalNormalizedPosition(); }
    // Long pieces, so that the content is taller than the view.
    static std::string Long(const char* word) {
        std::string s;
        for (int i = 0; i < 40; ++i) s += std::string(word) + "\n";
        return s;
    }

    PopUpHandler* window = nullptr;
};

TEST_F(PopUpHandlerTest, DefaultIdsCountEveryLoadOfEveryWindow) {
    window->LoadText("", "one", "", "", "");
    window->LoadText("mine", "two", "", "", "");
    window->LoadText("", "three", "", "", "");
    // The counter also advances for a load that brings its own id: "mine" uses up number 01, so
    // the next default is TEXT_02.
    EXPECT_EQ(window->ids, (std::vector<std::string>{"TEXT_00", "mine", "TEXT_02"}));
    // Later loads do not take over the display; they just make the next button appear.
    EXPECT_EQ(window->currentText->id, "TEXT_00");
    EXPECT_TRUE(Active(window->nextText));
}

TEST_F(PopUpHandlerTest, TextsAreSelectedInLoadOrderWithOnlyTheCurrentOneActive) {
    std::vector<std::pair<std::string, std::string>> selected;
    // Added before the first load, because that load already selects its text and fires the event.
    window->TextWasSelected.AddListener([&](std::string id, std::string mark) { selected.emplace_back(id, mark); });
    window->LoadText("A", "a1###m###a2", "", "", "");
    window->LoadText("B", "b1", "", "", "");
    window->LoadText("C", "c1", "", "", "");
    struct Step {
        void (PopUpHandler::*action)();
        const char* current;
        bool prev, next;
    } const steps[] = {
        {&PopUpHandler::NextText, "B", true, true},
        {&PopUpHandler::NextText, "C", true, false},
        {&PopUpHandler::NextText, "C", true, false},
        {&PopUpHandler::PrevText, "B", true, true},
        {&PopUpHandler::PrevText, "A", false, true},
        {&PopUpHandler::PrevText, "A", false, true},
    };
    // The repeated NextText at C and PrevText at A show that navigation stops at the ends and does
    // not wrap round.
    for (const Step& s : steps) {
        // Through a local: GCC 12's undefined-behaviour checker misreads `this` on a
        // member-function pointer call whose object is a fixture member (see ParticleControlTest).
        auto* const target = window;
        (target->*s.action)();
        EXPECT_EQ(window->currentText->id, s.current);
        EXPECT_EQ(Active(window->prevText), s.prev) << s.current;
        EXPECT_EQ(Active(window->nextText), s.next) << s.current;
        for (auto& [id, text] : window->texts)
            EXPECT_EQ(text->objects[0]->activeSelf(), id == s.current) << id;
    }
    // The automatic selection reports an empty bookmark, although text A contains "m".
    EXPECT_EQ(selected.front(), (std::pair<std::string, std::string>{"A", ""}));
    // An unknown id leaves the current text in place.
    window->SetText("missing", "");
    EXPECT_EQ(window->currentText->id, "A");
}

TEST_F(PopUpHandlerTest, LoadingTheSameIdAppendsItsPieces) {
    window->LoadText("A", "one###x###two", "", "", "");
    window->LoadText("A", "three###y###four", "", "", "");
    EXPECT_EQ(window->ids.size(), 1u);
    // The two loads join without a bookmark between them: four pieces but just two bookmarks, "x"
    // and "y".
    EXPECT_EQ(window->ShownPieces(), (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(window->currentText->bookmarks, (std::vector<std::string>{"x", "y"}));
    // Pieces added to the text on display must be switched on as well, not just those of the first
    // load.
    for (auto& o : window->currentText->objects) EXPECT_TRUE(o->activeSelf());
}

TEST_F(PopUpHandlerTest, CentredPiecesAndTheSampleSize) {
    window->LoadText("", "<center>Head</center>###h###body", "", "", "");
    EXPECT_EQ(PieceWidget(0)->alignment, eng::TextAnchor::UpperCenter);
    EXPECT_EQ(PieceWidget(1)->alignment, eng::TextAnchor::UpperLeft);
    EXPECT_EQ(PieceWidget(0)->fontSize, window->textUISample->fontSize);
}

TEST_F(PopUpHandlerTest, SizesClampToTheSixSteps) {
    window->LoadText("", "a###m###b", "", "", "");
    struct Step {
        void (PopUpHandler::*action)();
        int points;
    } const steps[] = {{&PopUpHandler::TextBig, 26}, {&PopUpHandler::TextBig, 32}, {&PopUpHandler::TextBig, 32},
                       {&PopUpHandler::TextSmall, 26}};
    // The second 32 is the upper limit. The following TextSmall gives 26 at once, so the extra
    // TextBig was not counted beyond the limit. Both pieces are checked because a size applies to
    // the whole text.
    for (const Step& s : steps) {
        // Through a local: GCC 12's undefined-behaviour checker misreads `this` on a
        // member-function pointer call whose object is a fixture member (see ParticleControlTest).
        auto* const target = window;
        (target->*s.action)();
        EXPECT_EQ(PieceWidget(0)->fontSize, s.points);
        EXPECT_EQ(PieceWidget(1)->fontSize, s.points);
    }
    // SetSize takes a step index, not points; a negative one lands on the smallest step, 12
    // points.
    window->SetSize(-4);
    EXPECT_EQ(PieceWidget(0)->fontSize, 12);
    window->TextSmall();
    EXPECT_EQ(PieceWidget(0)->fontSize, 12);
}

TEST_F(PopUpHandlerTest, BookmarksScrollToTheirPiecesAndUnknownOnesToTheTop) {
    // Three pieces of 40 lines each make the content taller than the view, so there is something
    // to scroll.
    window->LoadText("", Long("first") + "###one###" + Long("second") + "###two###" + Long("third"), "", "", "");
    Frames(2);
    // The scroll target depends on where the pieces lie, so the layout has to be current before a
    // bookmark is selected.
    eng::Canvas::ForceUpdateCanvases();
    // A bookmark names the piece written before it: "two" belongs to the second piece and has
    // index 1. It is the last bookmark, hence no next button.
    window->SelectBookmark("two");
    EXPECT_EQ(window->currentText->currentMark, 1);
    EXPECT_FALSE(Active(window->nextBookmk));
    EXPECT_TRUE(Active(window->prevBookmk));
    Frames(30);  // past the 0.3 s tween
    // A position of 1 is the top and smaller values lie further down. The value is kept as the far
    // end for the half-finished scroll below.
    const float atSecond = ScrollY();
    EXPECT_LT(atSecond, 1.0f);
    window->PrevMark();
    Frames(30);
    EXPECT_EQ(window->currentText->currentMark, 0);
    EXPECT_GT(ScrollY(), 0.99f);  // the first piece is at the top, below the padding
    window->NextMark();
    Frames(8);  // under way
    EXPECT_GT(ScrollY(), atSecond);
    EXPECT_LT(ScrollY(), 1.0f);
    window->SelectBookmark("nowhere");
    // Read without a frame in between, so an unknown bookmark jumps to the top at once, even with
    // a scroll under way, and the index returns to 0.
    EXPECT_FLOAT_EQ(ScrollY(), 1.0f);
    EXPECT_EQ(window->currentText->currentMark, 0);
}

TEST_F(PopUpHandlerTest, ContentNoTallerThanTheViewScrollsToTheTop) {
    window->LoadText("", "short###m###also short###n###end", "", "", "");
    Frames(2);
    auto* content = window->ScrollView()->content.get();
    // Moves the content off its place first, so that the return to 0 is a visible effect of the
    // scroll.
    content->SetAnchoredPosition({0, 50});
    window->NextMark();
    Frames(30);
    EXPECT_EQ(window->currentText->currentMark, 1);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.01f);  // back at the top, no division by zero
}

TEST_F(PopUpHandlerTest, FindBookMarkSelectsTheTextThatHoldsIt) {
    window->LoadText("A", "a###inA###a2", "", "", "");
    window->LoadText("B", "b###inB###b2", "", "", "");
    // The search covers the other loaded texts too: A is current, yet "inB" switches to B. A
    // bookmark found nowhere leaves B selected.
    window->FindBookMark("inB");
    EXPECT_EQ(window->currentText->id, "B");
    window->FindBookMark("none");
    EXPECT_EQ(window->currentText->id, "B");
}

TEST_F(PopUpHandlerTest, ASideImageTakesTheRightOfTheView) {
    // The sample text's parent is the content area, whose right anchor shows how much width the
    // text has.
    auto* content = window->textUISample->gameObject()->parent()->GetComponent<eng::RectTransform>();
    window->LoadText("", "text", "TITLE", "", "");
    EXPECT_FALSE(window->sideImageGO->activeSelf());
    EXPECT_EQ(content->anchorMax().x, 1.0f);
    window->LoadText("", "more", "TITLE", "", "Images/Sun");
    EXPECT_TRUE(window->sideImageGO->activeSelf());
    EXPECT_EQ(window->sideImageImg->sprite, "Images/Sun");
    // The text's right edge moves from 1.0 to 0.6, leaving 0.4 of the width to the image. The
    // image appears with the second load although the first text stays current.
    EXPECT_FLOAT_EQ(content->anchorMax().x, 0.6f);
    EXPECT_EQ(window->topTitle->text, "TITLE");
}

}  // namespace
}  // namespace tomo::test

namespace tomo::test {
namespace {

TEST_F(PopUpHandlerTest, RowsLoadedAsATextReplaceOneOfTheSameId) {
    auto row = [](const char* label) {
        eng::SceneObject* o = eng::SceneObject::Create(label, CanvasManager::GetOverlayCanvasGO(),
                                                       &eng::TypeOf<eng::RectTransform>());
        // The object is created with a RectTransform, which is what makes the cast below valid.
        o->AddComponent<eng::Text>()->text = label;
        return static_cast<eng::RectTransform*>(o->transform());
    };
    window->LoadText("A", "plain", "", "", "");
    // Unlike LoadText, which would append, this discards "plain" and keeps the single id.
    window->LoadRectTransforms("A", {row("r1"), row("r2")});
    EXPECT_EQ(window->ids, std::vector<std::string>{"A"});
    EXPECT_EQ(window->ShownPieces(), (std::vector<std::string>{"r1", "r2"}));
    // The rows start under the overlay canvas and are moved into the window's content.
    EXPECT_EQ(window->currentText->objects[0]->parent(), window->textUISample->gameObject()->parent());
    // Takes points directly: 30 lies between the neighbouring steps 26 and 32, so it is not
    // rounded to one of them.
    window->SetRawSize(30);
    EXPECT_EQ(window->currentText->texts[1]->fontSize, 30);
}

}  // namespace
}  // namespace tomo::test
