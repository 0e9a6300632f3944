/*
 * Holds several texts in one window and shows one of them at a time. LoadText cuts a text into
 * pieces, each a copy of the sample label under the same content object, while LoadRectTransforms
 * takes over ready-made rows. Every change of text ends in SetText, which switches the pieces,
 * selects a bookmark and then tells the TextWasSelected listeners. Selecting a bookmark leads to
 * ScrollTo and its routine. ids keeps the order for next and previous, texts finds a text by id,
 * and currentText points into texts, so it must be cleared before its entry is replaced.
 */
#include "panels/popups/PopUpHandler.h"

#include <algorithm>
#include <cstdio>
#include <locale>
#include <sstream>

#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "objects/menus/MOMenuButton.h"
#include "panels/popups/PopUpTextFormat.h"
#include "panels/widgets/controls/CopyFontSize.h"
#include "panels/widgets/motion/Tweener.h"

namespace tomo {

TOMO_REGISTER(PopUpHandler, eng::Behaviour,
              fields(size, textUISample, topMenuIcon, topTitle, sideImageGO, sideImageImg, ids, nextText, prevText,
                     nextBookmk, prevBookmk, okButton, backButton, showTextNav, showBookmkNav, fromHtml),
              methods(NextText, PrevText, NextMark, PrevMark, TextBig, TextSmall))

namespace {

// The default ids given out in this engine, shared by every window.
struct PopUpIds {
    int idCount = 0;
};

constexpr eng::Vector2 kSideImageAnchorMax{0.6f, 1.0f};

eng::RectTransform* Rect(eng::SceneObject* o) { return o ? o->GetComponent<eng::RectTransform>() : nullptr; }

}  // namespace

// One counter for all windows, so default ids do not start again with each new window.
int& PopUpHandler::idCount() { return eng::Subsystem<PopUpIds>().idCount; }

// --- one text ---------------------------------------------------------------------------------

void PopUpHandler::PopUpText::LoadText(const std::string& text, bool /*fromHtml*/) {
    rawText.clear();
    for (const PopUpPiece& piece : CutPopUpText(text)) {
        rawText += piece.text;
        SetupText(piece.text, piece.centre);
        if (piece.named) bookmarks.push_back(piece.bookmark);
    }
}

void PopUpHandler::PopUpText::SetupText(const std::string& text, bool centre) {
    eng::Text* sample = handler ? handler->textUISample.get() : nullptr;
    // Without a sample label no piece is made, though LoadText still fills rawText and the
    // bookmarks.
    if (!sample) return;
    eng::SceneObject* copy = eng::Instantiate(sample->gameObject(), sample->gameObject()->parent(), true);
    if (!copy) return;
    objects.emplace_back(copy);
    auto* widget = copy->GetComponent<eng::Text>();
    widget->text = text;
    if (centre) widget->alignment = eng::TextAnchor::UpperCenter;
    texts.emplace_back(widget);
}

// The row itself is moved into the content, not copied, and from then on is switched and destroyed
// with this text. Its first label, if it has one, joins texts so that SetSize reaches it.
void PopUpHandler::PopUpText::LoadRectTransform(eng::RectTransform* target) {
    eng::SceneObject* content = handler && handler->textUISample ? handler->textUISample->gameObject()->parent() : nullptr;
    if (!target || !content) return;
    target->gameObject()->SetParent(content, true);
    objects.emplace_back(target->gameObject());
    if (auto* widget = target->gameObject()->GetComponentInChildren<eng::Text>(true)) texts.emplace_back(widget);
}

void PopUpHandler::PopUpText::SelectBookmark(int index) {
    // A text without bookmarks leaves the scroll position and the bookmark buttons untouched.
    if (bookmarks.empty() || !handler) return;
    const int count = static_cast<int>(bookmarks.size());
    if (handler->showBookmkNav) {
        // With three bookmarks, index 0 shows only the next button, 1 shows both and 2 only the
        // previous one.
        handler->SetActiveIfPresent(handler->prevBookmk.get(), index > 0);
        handler->SetActiveIfPresent(handler->nextBookmk.get(), index < count - 1);
    }
    // A negative index means no bookmark and scrolls to the top.
    if (index < 0) {
        currentMark = 0;
        handler->ScrollTo(nullptr);
        return;
    }
    currentMark = std::min(index, count - 1);
    eng::SceneObject* piece = currentMark < static_cast<int>(objects.size()) ? objects[currentMark].get() : nullptr;
    handler->ScrollTo(Rect(piece));
}

// An empty or unknown name becomes -1, which SelectBookmark treats as the top of the text.
void PopUpHandler::PopUpText::SelectBookMark(const std::string& bookmark) {
    auto it = bookmark.empty() ? bookmarks.end() : std::find(bookmarks.begin(), bookmarks.end(), bookmark);
    SelectBookmark(it == bookmarks.end() ? -1 : static_cast<int>(it - bookmarks.begin()));
}

bool PopUpHandler::PopUpText::HaveBookMark(const std::string& bookmark) const {
    return !bookmark.empty() && std::find(bookmarks.begin(), bookmarks.end(), bookmark) != bookmarks.end();
}

void PopUpHandler::PopUpText::SetSize(int points) {
    for (auto& t : texts)
        if (eng::Text* widget = t.get()) widget->fontSize = points;
}

void PopUpHandler::PopUpText::SetActive(bool on) {
    for (auto& o : objects)
        if (eng::SceneObject* piece = o.get()) piece->SetActive(on);
}

// --- the window -------------------------------------------------------------------------------

void PopUpHandler::LoadText(std::string id, const std::string& text, const std::string& title,
                            const std::string& icon, const std::string& sideImage) {
    // With the counter at 7 the id is defaultId followed by "07". The counter also rises for loads
    // that bring their own id, so default numbers may have gaps.
    if (id.empty()) {
        char number[16];
        std::snprintf(number, sizeof number, "%02d", idCount());
        id = std::string(defaultId) + number;
    }
    if (eng::Text* t = topTitle.get()) {
        t->text = title;
        // Must follow the new title, since the size is calculated again for it.
        if (auto* fit = t->GetComponent<CopyFontSize>()) fit->CalculateSize();
    }
    if (eng::Image* i = topMenuIcon.get()) i->sprite = MOMenuButton::ResolveSprite(icon.empty() ? "PopUpTip" : icon);
    // An empty name leaves a side image from an earlier load in place.
    if (!sideImage.empty()) {
        if (eng::Image* i = sideImageImg.get()) i->sprite = sideImage;
        if (eng::SceneObject* panel = sideImageGO.get()) panel->SetActive(true);
        if (eng::RectTransform* content = textUISample ? Rect(textUISample->gameObject()->parent()) : nullptr) {
            // Ends the content at 60% of its parent's width to leave room for the image; the zero
            // offset puts its edge exactly there.
            content->SetAnchorMax(kSideImageAnchorMax);
            content->SetOffsetMax({0, 0});
        }
    }
    auto found = texts.find(id);
    if (found != texts.end()) {
        // A second load under a known id adds its pieces after those already there, and the id
        // keeps its place in ids.
        found->second->LoadText(text, fromHtml);
        // The new pieces are copies of the hidden sample: shown only when the text is current.
        found->second.get() == currentText ? found->second->SetOn() : found->second->SetOff();
    } else {
        auto added = std::make_unique<PopUpText>();
        added->id = id;
        added->handler = this;
        added->LoadText(text, fromHtml);
        // Starts hidden; SetText switches it on when it becomes current.
        added->SetOff();
        ids.push_back(id);
        texts.emplace(id, std::move(added));
    }
    // The first text loaded is shown at once. Later ones do not take over from it; they only make
    // sure the next button is there.
    if (!currentText)
        SetText(0);
    else if (showTextNav && nextText && !nextText->activeSelf())
        nextText->SetActive(true);
    ++idCount();
}

void PopUpHandler::LoadRectTransforms(const std::string& id, const std::vector<eng::RectTransform*>& transforms) {
    auto text = std::make_unique<PopUpText>();
    text->id = id;
    text->handler = this;
    for (eng::RectTransform* row : transforms) text->LoadRectTransform(row);
    text->SetOff();
    auto found = texts.find(id);
    if (found != texts.end()) {
        for (auto& o : found->second->objects)
            if (o) eng::Destroy(o.get());
        // The old text is freed by the assignment below, so the pointer must go first. With no
        // current text left, the window then goes to the first id.
        if (currentText == found->second.get()) currentText = nullptr;
        found->second = std::move(text);
    } else {
        ids.push_back(id);
        texts.emplace(id, std::move(text));
    }
    if (!currentText) SetText(0);
    ++idCount();
}

// Adds the callback to both buttons; a further call adds another beside it.
void PopUpHandler::RegisterReturn(std::function<void()> callback) {
    for (eng::Button* b : {okButton.get(), backButton.get()})
        if (b) b->onClick.AddListener(this, callback);
}

int PopUpHandler::IndexOf(const std::string& id) const {
    auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

void PopUpHandler::SetActiveIfPresent(eng::SceneObject* button, bool on) {
    if (button) button->SetActive(on);
}

void PopUpHandler::SetText(int index) {
    if (ids.empty()) return;
    // Clamping lets NextText and PrevText step past either end: with three texts, index 3 becomes
    // 2 and -1 becomes 0.
    SetText(ids[std::clamp(index, 0, static_cast<int>(ids.size()) - 1)], "");
}

void PopUpHandler::SetText(const std::string& id, const std::string& bookmark) {
    auto it = texts.find(id);
    if (it == texts.end()) return;
    const int index = IndexOf(id);
    // With a single text the two buttons stay as they are.
    if (ids.size() > 1 && showTextNav) {
        SetActiveIfPresent(prevText.get(), index > 0);
        SetActiveIfPresent(nextText.get(), index < static_cast<int>(ids.size()) - 1);
    }
    // The old text goes off before the new one comes on, so that selecting the current text again
    // still leaves it visible.
    if (currentText) currentText->SetOff();
    currentText = it->second.get();
    currentText->SetOn();
    currentText->SelectBookMark(bookmark);
    // Told last, when currentText and its bookmark are already the new ones.
    TextWasSelected.Invoke(id, bookmark);
}

void PopUpHandler::NextText() { SetText(currentText ? IndexOf(currentText->id) + 1 : 0); }
void PopUpHandler::PrevText() { SetText(currentText ? IndexOf(currentText->id) - 1 : 0); }

void PopUpHandler::NextMark() {
    if (currentText) currentText->NextMark();
}
void PopUpHandler::PrevMark() {
    if (currentText) currentText->PrevMark();
}
void PopUpHandler::SelectBookmark(const std::string& mark) {
    if (currentText) currentText->SelectBookMark(mark);
}

void PopUpHandler::FindBookMark(const std::string& mark) {
    if (!currentText) return;
    // Walks a copy, because SetText tells listeners, and one that loads another text would change
    // ids during the loop.
    for (const std::string& id : std::vector<std::string>(ids)) {
        PopUpText* text = texts[id].get();
        if (!text->HaveBookMark(mark)) continue;
        if (text != currentText) SetText(id, "");
        currentText->SelectBookMark(mark);
    }
}

void PopUpHandler::SetSize(int index) {
    // size is the index into sizes, kept in range because DebugState reads the table with it.
    size = std::clamp(index, 0, static_cast<int>(sizes.size()) - 1);
    SetRawSize(sizes[size]);
}

// Reaches hidden texts too, so switching texts keeps the size. The size index is not changed.
void PopUpHandler::SetRawSize(int points) {
    for (auto& [id, text] : texts) text->SetSize(points);
}

// Found anew from the sample's parent at each call; null without a sample or a scroll view above
// it.
eng::ScrollRect* PopUpHandler::ScrollView() const {
    eng::SceneObject* content = textUISample ? textUISample->gameObject()->parent() : nullptr;
    return content ? content->GetComponentInParent<eng::ScrollRect>(true) : nullptr;
}

void PopUpHandler::ScrollTo(eng::RectTransform* element) {
    eng::ScrollRect* view = ScrollView();
    if (!view) return;
    // Ends a scroll still running, which would otherwise pull against the new position.
    StopRoutine("Scroll");
    eng::SceneObject* content = element ? element->gameObject()->parent() : nullptr;
    eng::SceneObject* box = content ? content->parent() : nullptr;
    if (!element || !box) {
        // 1 is the top. This jump is not animated.
        view->SetVerticalNormalizedPosition(1);
        return;
    }
    // Content no taller than the view has nowhere to scroll: the top.
    const float overflow = Rect(content)->rect().height - Rect(box)->rect().height;
    // Positions run downwards as negative y. Content 1000 high in a view of 400 overflows by 600,
    // so a piece at y -300 gives -300 / 600 + 1 = 0.5, and one at -900 is held at 0, the bottom.
    const float target = overflow > 0 ? std::clamp(element->localPosition().y / overflow + 1, 0.0f, 1.0f) : 1.0f;
    StartRoutine(AnimateScroll(target), "Scroll");
}

eng::Routine PopUpHandler::AnimateScroll(float target) {
    // Relies on ScrollTo having checked that the view exists.
    eng::ScrollRect* view = ScrollView();
    const float start = view->verticalNormalizedPosition();
    float timer = scrollSeconds;
    while (true) {
        co_await eng::NextFrame();
        // Looked up again after the wait, as the window may have gone in the meantime.
        view = ScrollView();
        if (!view) co_return;
        timer -= eng::Time::deltaTime();
        if (timer <= 0) break;
        view->SetVerticalNormalizedPosition(start + Tweener::SenoidalTween(1 - timer / scrollSeconds) * (target - start));
    }
    // Lands exactly on the target, however far the last frame overshot.
    view->SetVerticalNormalizedPosition(target);
}

std::vector<std::string> PopUpHandler::ShownPieces() const {
    std::vector<std::string> shown;
    if (currentText)
        for (const auto& t : currentText->texts)
            if (eng::Text* widget = t.get()) shown.push_back(widget->text);
    return shown;
}

std::string PopUpHandler::DebugState() const {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    // Writes the size in points from the table, not its index, and "-" when no text is current.
    s << "texts=" << ids.size() << " current=" << (currentText ? currentText->id : "-")
      << " mark=" << (currentText ? currentText->currentMark : 0) << " size=" << sizes[size];
    return s.str();
}

}  // namespace tomo
