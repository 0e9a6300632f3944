#pragma once
// The pop-up window on the style template "PopUp": one or more long texts, each cut into pieces
// at bookmarks, with a title, an icon, an optional side image, navigation between texts and
// bookmarks, six font sizes and an animated scroll to a bookmark.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/routines/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class PopUpHandler : public eng::Behaviour {
    TOMO_COMPONENT(PopUpHandler)

    static constexpr const char* defaultId = "TEXT_";
    static constexpr const char* bmMk = "###";
    static constexpr float scrollSeconds = 0.3f;

    // One text of the window: a piece object (and its text widget) per piece, in order; the k-th
    // bookmark names the k-th piece.
    struct PopUpText {
        std::string id;
        std::string rawText;
        PopUpHandler* handler = nullptr;
        std::vector<eng::Ref<eng::SceneObject>> objects;
        std::vector<eng::Ref<eng::Text>> texts;
        std::vector<std::string> bookmarks;
        int currentMark = 0;

        void LoadText(const std::string& text, bool fromHtml);
        void SetupText(const std::string& text, bool centre);
        void LoadRectTransform(eng::RectTransform* target);
        void SelectBookmark(int index);
        void SelectBookMark(const std::string& bookmark);
        bool HaveBookMark(const std::string& bookmark) const;
        std::vector<std::string> GetBookmarkList() const { return bookmarks; }
        void NextMark() { SelectBookmark(currentMark + 1); }
        void PrevMark() { SelectBookmark(currentMark - 1); }
        void SetOn() { SetActive(true); }
        void SetOff() { SetActive(false); }
        void SetSize(int points);

    private:
        void SetActive(bool on);
    };

    std::array<int, 6> sizes{12, 15, 18, 21, 26, 32};
    int size = 3;
    eng::Ref<eng::Text> textUISample;
    eng::Ref<eng::Image> topMenuIcon;
    eng::Ref<eng::Text> topTitle;
    eng::Ref<eng::SceneObject> sideImageGO;
    eng::Ref<eng::Image> sideImageImg;
    std::map<std::string, std::unique_ptr<PopUpText>> texts;
    std::vector<std::string> ids;
    PopUpText* currentText = nullptr;
    eng::Ref<eng::SceneObject> nextText, prevText, nextBookmk, prevBookmk;
    eng::Ref<eng::Button> okButton, backButton;
    bool showTextNav = true;
    bool showBookmkNav = false;
    bool fromHtml = false;
    // Raised with the selected text's id and the bookmark asked for.
    eng::Event<std::string, std::string> TextWasSelected;

    // Loads a text (an empty id gets the next default one) and shows the first text when none is.
    void LoadText(std::string id, const std::string& text, const std::string& title, const std::string& icon,
                  const std::string& sideImage);
    // A text made of existing rows: each is moved under the scroll content and becomes a piece.
    // It replaces a text of the same id (whose pieces go) or is appended.
    void LoadRectTransforms(const std::string& id, const std::vector<eng::RectTransform*>& transforms);
    void RegisterReturn(std::function<void()> callback);

    void SetText(int index);
    void SetText(const std::string& id, const std::string& bookmark);
    void NextText();
    void PrevText();
    void NextMark();
    void PrevMark();
    void SelectBookmark(const std::string& mark);
    void FindBookMark(const std::string& mark);

    void TextBig() { SetSize(size + 1); }
    void TextSmall() { SetSize(size - 1); }
    void SetSize(int index);
    void SetRawSize(int points);

    // Scrolls to a piece (animated), or at once to the top without one.
    void ScrollTo(eng::RectTransform* element);

    // The number of default ids given out in this engine (shared by all windows).
    static int& idCount();
    // The shown pieces of the current text, for the player and tests.
    std::vector<std::string> ShownPieces() const;
    eng::ScrollRect* ScrollView() const;
    std::string DebugState() const override;

private:
    int IndexOf(const std::string& id) const;
    void SetActiveIfPresent(eng::SceneObject* button, bool on);
    eng::Routine AnimateScroll(float target);
};

}  // namespace tomo
