/*
 * Small display helpers for history events, independent of each other. ContentTileHelper spreads
 * texts over its slots and switches between its open and closed objects, TextDate turns a signed
 * number into a year with a marker, and the last two classes act only when they are enabled or
 * disabled. Empty references are skipped throughout, so a tile may leave slots unassigned.
 */
#include "kits/science/history/HistoryWidgets.h"

#include <cmath>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/language/LanguageManager.h"

namespace tomo {

TOMO_REGISTER(ContentTileHelper, eng::Behaviour, fields(titles, content, dates, open, closed),
              methods(SetContent, SetTitle, SetDate, ToggleOpen, ToggleClose))
TOMO_REGISTER(TextDate, eng::Behaviour, fields(targetText, negativeMarker, positiveMarker, dataFile, startDate),
              methods(SetDate))
TOMO_REGISTER(SetCanvasGroupAlpha, eng::Behaviour, fields(valueOn, valueOff, canvasGroup))
TOMO_REGISTER(FirstSiblingOnEnable, eng::Behaviour, fields(targetTransform))

static void Write(const std::vector<eng::Ref<eng::Text>>& list, const std::string& info) {
    for (const auto& ref : list)
        if (eng::Text* t = ref.get()) t->SetText(info);
}

// Reads only the first entry, which stands for the whole list because Write gives every entry the
// same text. An empty first reference yields an empty string even if later entries are set.
static std::string First(const std::vector<eng::Ref<eng::Text>>& list) {
    const eng::Text* t = list.empty() ? nullptr : list.front().get();
    return t ? t->text : std::string();
}

void ContentTileHelper::SetContent(const std::string& info) {
    if (eng::Text* t = content.get()) t->SetText(info);
}
void ContentTileHelper::SetTitle(const std::string& info) { Write(titles, info); }
void ContentTileHelper::SetDate(const std::string& info) { Write(dates, info); }

std::string ContentTileHelper::GetContent() const {
    const eng::Text* t = content.get();
    return t ? t->text : std::string();
}
std::string ContentTileHelper::GetTitle() const { return First(titles); }
std::string ContentTileHelper::GetDate() const { return First(dates); }

// Sets a fixed state rather than flipping it, so calling it on an open tile changes nothing.
void ContentTileHelper::ToggleOpen() {
    if (eng::SceneObject* o = open.get()) o->SetActive(true);
    if (eng::SceneObject* c = closed.get()) c->SetActive(false);
}

void ContentTileHelper::ToggleClose() {
    if (eng::SceneObject* o = open.get()) o->SetActive(false);
    if (eng::SceneObject* c = closed.get()) c->SetActive(true);
}

// The sign only chooses the marker, and the digits come from the absolute value: -44.7 gives 44
// with the negative marker, and 0 gives 1 with the positive one. A fraction such as 0.5 is not 0,
// so it prints as 0.
std::string TextDate::DateText(float date) const {
    if (date == 0) date = 1;
    const bool negative = date < 0;
    const std::string marker =
        LanguageManager::GetMessage(dataFile, negative ? negativeMarker : positiveMarker, "Translation");
    const long long year = static_cast<long long>(std::trunc(std::fabs(date)));
    return std::to_string(year) + marker;
}

void TextDate::SetDate(float date) {
    // The date is kept with its sign and fraction; only the text is truncated. A 0 is stored as 1,
    // matching what DateText shows for it.
    startDate = date == 0 ? 1 : date;
    if (!targetText) targetText = GetComponent<eng::Text>();
    if (eng::Text* t = targetText.get()) t->SetText(DateText(date));
}

void SetCanvasGroupAlpha::OnEnable() {
    if (eng::CanvasGroup* g = canvasGroup.get()) g->alpha = valueOn;
}

// The alpha from before enabling is not remembered; valueOff is written whatever it was.
void SetCanvasGroupAlpha::OnDisable() {
    if (eng::CanvasGroup* g = canvasGroup.get()) g->alpha = valueOff;
}

void FirstSiblingOnEnable::OnEnable() {
    if (eng::Transform* t = targetTransform.get()) t->SetAsLastSibling();
}

}  // namespace tomo
