/*
 * Keeps the chosen index within the option list and mirrors that option's text and image into the
 * caption components. Both setters go through Set, which clamps the index, refreshes the caption
 * and only then notifies. Showing and hiding the list change nothing but the expanded_ flag.
 */
#include "engine/ui/controls/Dropdown.h"

#include <algorithm>

#include "engine/core/types/TypeBuilder.h"

namespace eng {

TOMO_REGISTER(Dropdown::OptionData, void, fields(text, image))
TOMO_DESCRIBE(Dropdown, Selectable) {
    b.Field("captionText", &Dropdown::captionText);
    b.Field("captionImage", &Dropdown::captionImage);
    b.Field("options", &Dropdown::options);
    // A value set while options is empty becomes 0, so options has to be filled first.
    b.Property("value", &Dropdown::value, &Dropdown::SetValueWithoutNotify);
    b.Field("onValueChanged", &Dropdown::onValueChanged);
    b.Method("SetValue", &Dropdown::SetValue);
    b.Method("Show", &Dropdown::Show);
    b.Method("Hide", &Dropdown::Hide);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

// With three options, 7 becomes 2 and -1 becomes 0. When the clamped index equals the current one,
// neither the caption nor the listeners are touched.
void Dropdown::Set(int v, bool notify) {
    int clamped = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Reset directly, not through Set, so onValueChanged is not invoked.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
    if (Text* t = captionText.get()) t->text = has ? options[static_cast<size_t>(value_)].text : "";
    if (Image* i = captionImage.get()) i->sprite = has ? options[static_cast<size_t>(value_)].image : "";
}

void Dropdown::Show() {
    if (isActiveAndEnabled() && IsInteractable()) expanded_ = true;
}
void Dropdown::Hide() { expanded_ = false; }

void Dropdown::SelectOption(int index) {
    // Listeners of onValueChanged run here, while expanded() is still true.
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& d) {
    if (d.button == PointerButton::Left) expanded_ ? Hide() : Show();
}

std::string Dropdown::DebugState() const {
    bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
    return "value " + std::to_string(value_) + (has ? " \"" + options[static_cast<size_t>(value_)].text + "\"" : "");
}

}  // namespace eng
