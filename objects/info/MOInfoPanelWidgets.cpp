// The panel's widgets: one copy of a style template per markup line, with the reactions that
// report its use.
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/Value.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "objects/info/MOInfoPanel.h"
#include "shell/interface/StyleManager.h"
#include "shell/language/LanguageManager.h"

namespace tomo {
namespace {

void SetCaption(eng::SceneObject& widget, const std::string& caption) {
    if (auto* text = widget.GetComponentInChildren<eng::Text>(true)) text->SetText(caption);
}

}  // namespace

// Builds once: engaging `contents` marks the work as done, even when the text yields no widgets,
// so later calls return at once.
void MOInfoPanel::BuildWidgets() {
    if (contents) return;
    contents.emplace();
    const std::string info = LanguageManager::GetMessage(translationFile, objectID + "_INFO", "Translation");
    const std::string source = gameObject()->name + " (" + objectID + ")";
    std::vector<InfoLine> lines = MOInfoMarkup::Read(info, source);
    // Must come before the widgets are built, because each reaction copies its line's message at
    // that point.
    MOInfoMarkup::KeepAllowedMessages(lines, allowedMessages, source);
    for (const InfoLine& line : lines) {
        eng::RectTransform* rect = BuildWidget(line);
        // A line whose template is missing costs only its own widget; the lines after it are still
        // built.
        if (!rect) continue;
        contents->emplace_back(rect);
        // emplace keeps the first widget of a repeated id. A later one is still shown, but
        // GetContentById cannot reach it through this map.
        if (!line.id.empty()) contentById.emplace(line.id, rect);
    }
}

// Copies the template named by the line, then looks up the line's kind in a table that says how to
// name the copy and which method fills it. A new kind needs a row here, or its copy stays as the
// template made it.
eng::RectTransform* MOInfoPanel::BuildWidget(const InfoLine& line) {
    using Fill = void (MOInfoPanel::*)(eng::SceneObject&, const InfoLine&);
    struct Rule {
        InfoLineKind kind;
        const char* nameSuffix;  // null: the copy keeps the template's name
        Fill fill;
    };
    // With an object named "Lamp", a text line becomes "LampTextInfo". Images share the buttons'
    // suffix, and a blank line is an untouched copy that only takes up space.
    const Rule rules[] = {
        {InfoLineKind::Button, "BtnInfo", &MOInfoPanel::FillButton},
        {InfoLineKind::Image, "BtnInfo", &MOInfoPanel::FillImage},
        {InfoLineKind::Slider, "SliderInfo", &MOInfoPanel::FillSlider},
        {InfoLineKind::Checkbox, "CheckInfo", &MOInfoPanel::FillCheckbox},
        {InfoLineKind::Blank, nullptr, nullptr},
        {InfoLineKind::Text, "TextInfo", &MOInfoPanel::FillText},
    };
    auto tmpl = StyleManager::GetTemplate(line.prefab);
    eng::SceneObject* widget = tmpl ? eng::Instantiate(*tmpl) : nullptr;
    if (!widget) {
        eng::Log::Warning("[MOInfoPanel] " + gameObject()->name + ": the style has no \"" + line.prefab +
                          "\" template; the line is left out");
        return nullptr;
    }
    for (const Rule& rule : rules) {
        if (rule.kind != line.kind) continue;
        if (rule.nameSuffix) widget->name = gameObject()->name + rule.nameSuffix;
        if (rule.fill) (this->*rule.fill)(*widget, line);
    }
    return eng::RectTransform::Of(widget);
}

void MOInfoPanel::FillButton(eng::SceneObject& widget, const InfoLine& line) {
    SetCaption(widget, line.title);
    // The reaction holds its own copies of id and message, since the line belongs to a list that
    // is gone once BuildWidgets returns.
    if (auto* button = widget.GetComponent<eng::Button>())
        button->onClick.AddListener(this, [this, id = line.id, message = line.message] { ReportClick(id, message); });
}

// A line without a sprite clears the image, so a picture set in the template does not show
// through.
void MOInfoPanel::FillImage(eng::SceneObject& widget, const InfoLine& line) {
    SetCaption(widget, line.title);
    if (auto* image = widget.GetComponentInChildren<eng::Image>(true))
        image->sprite = line.sprite.empty() ? std::string() : StyleManager::GetSpritePath(line.sprite);
}

// Sets the starting value before attaching the reaction, so building the panel reports nothing. A
// slider without an id still reports, with an empty id, but SetSliderValue cannot find it.
void MOInfoPanel::FillSlider(eng::SceneObject& widget, const InfoLine& line) {
    auto* slider = widget.GetComponent<eng::Slider>();
    if (!slider) return;
    slider->SetValue(line.sliderValue);
    AttachReaction(*slider, line.id, line.message);
    // The message is stored beside the widget because SetSliderValue has to attach the same
    // reaction again. With a repeated id, the first slider is the one that can be set.
    if (!line.id.empty()) slidersById.emplace(line.id, Control<eng::Slider>{slider, line.message});
}

// Follows the slider's order: state first, reaction second, so the initial tick is not reported as
// a use. The caption is set even when the template has no toggle.
void MOInfoPanel::FillCheckbox(eng::SceneObject& widget, const InfoLine& line) {
    SetCaption(widget, line.title);
    auto* toggle = widget.GetComponent<eng::Toggle>();
    if (!toggle) return;
    toggle->SetIsOn(line.checkboxOn);
    AttachReaction(*toggle, line.id, line.message);
    if (!line.id.empty()) checkboxById.emplace(line.id, Control<eng::Toggle>{toggle, line.message});
}

void MOInfoPanel::FillText(eng::SceneObject& widget, const InfoLine& line) {
    if (auto* text = widget.GetComponentInChildren<eng::Text>(true)) text->SetText(line.shown);
}

// Captures id and message by value, because callers pass references that may not outlive the call.
void MOInfoPanel::AttachReaction(eng::Slider& slider, const std::string& id, const std::string& message) {
    slider.onValueChanged.AddListener(this, [this, id, message](float v) { ReportSlider(id, v, message); });
}

void MOInfoPanel::AttachReaction(eng::Toggle& toggle, const std::string& id, const std::string& message) {
    toggle.onValueChanged.AddListener(this, [this, id, message](bool on) { ReportCheckbox(id, on, message); });
}

// Silences the slider by taking its reactions off while the value changes, then attaches the
// panel's own again. Only that one comes back, so code that wants to hear of changes should
// register through AddSliderListener rather than on the widget. Unknown ids and widgets that no
// longer exist are ignored.
void MOInfoPanel::SetSliderValue(const std::string& sliderID, float value) {
    auto it = slidersById.find(sliderID);
    eng::Slider* slider = it == slidersById.end() ? nullptr : it->second.widget.get();
    if (!slider) return;
    slider->onValueChanged.RemoveAllListeners();
    slider->SetValue(value);
    AttachReaction(*slider, sliderID, it->second.message);
}

// Works like SetSliderValue. A listener may therefore call it from inside its own handling without
// starting another report.
void MOInfoPanel::SetCheckboxValue(const std::string& checkboxID, bool value) {
    auto it = checkboxById.find(checkboxID);
    eng::Toggle* toggle = it == checkboxById.end() ? nullptr : it->second.widget.get();
    if (!toggle) return;
    toggle->onValueChanged.RemoveAllListeners();
    toggle->SetIsOn(value);
    AttachReaction(*toggle, checkboxID, it->second.message);
}

// Listeners first, then the line's message; the message goes out whether or not listeners exist.
void MOInfoPanel::ReportClick(const std::string& id, const std::string& message) {
    clickListeners.Invoke(id);
    SendLineMessage(message, {});
}

// The same value goes to the listeners with the id and to the message without it, so a receiver of
// the message cannot tell which slider sent it.
void MOInfoPanel::ReportSlider(const std::string& id, float value, const std::string& message) {
    sliderListeners.Invoke(id, value);
    SendLineMessage(message, value);
}

void MOInfoPanel::ReportCheckbox(const std::string& id, bool value, const std::string& message) {
    checkboxListeners.Invoke(id, value);
    SendLineMessage(message, value);
}

// The receiver is resolved at each send, so changing `messageTarget` takes effect without
// rebuilding the widgets. A target that no longer resolves falls back to the panel's own object.
void MOInfoPanel::SendLineMessage(const std::string& message, const eng::Value& arg) {
    if (message.empty()) return;
    eng::SceneObject* target = messageTarget.get();
    (target ? target : gameObject())->SendMessage(eng::Name(message), arg, false);
}

}  // namespace tomo
