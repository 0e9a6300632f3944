// Rows of the content markup made from the current style's templates.
#include <charconv>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/text/Ascii.h"
#include "engine/text/Strings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "panels/content/media/ContentImageSizeController.h"
#include "panels/content/menu/ContentCreatorFromText.h"
#include "panels/content/menu/ContentGridSizeAdjuster.h"
#include "panels/content/side/ContentTextLayoutAdjuster.h"
#include "panels/content/side/SideHtmlContentManager.h"
#include "panels/widgets/controls/CopyFontSize.h"
#include "shell/interface/StyleManager.h"

namespace tomo {
namespace {

using Listener = ContentCreatorFromText::ActionListener;

const eng::Color kHeaderBackground{109 / 255.0f, 126 / 255.0f, 135 / 255.0f, 1};

// What the rows of one text share: the font-size reference, the listener, and the templates
// looked up so far (a text names a handful of templates over many rows), each read once into its
// plan for the text's rows.
class Rows {
public:
    Rows(eng::RectTransform* ref, const Listener& listener) : ref(ref), listener(listener) {}

    eng::RectTransform* const ref;
    // Held by reference, so a Rows must not outlive the call whose listener it was given.
    const Listener& listener;

    // A row made at the root of the active scene, or a part made straight under its parent
    // (moving it there afterwards would search the scene's roots for it).
    eng::SceneObject* Make(const std::string& templateName, const std::string& objectName,
                           eng::SceneObject* parent = nullptr) {
        // A missing template and a failed instantiation end in the same warning and a null result,
        // which the makers pass on so that the row is left out.
        const eng::PreparedTemplate* tmpl = Template(templateName);
        eng::SceneObject* obj = tmpl ? tmpl->Instantiate(parent) : nullptr;
        if (!obj) {
            eng::Log::Warning("[ContentCreatorFromText] Missing template: " + templateName);
            return nullptr;
        }
        // Page break rows come with an empty object name and so keep the name their template
        // gives.
        if (!objectName.empty()) obj->name = objectName;
        return obj;
    }

private:
    // A linear search is enough for the few names in a text. A template that isn't found is stored
    // too, as a null plan, so it is looked up once per text although each row that wants it logs a
    // warning. The returned pointer stays valid when the list grows, because the plans live on the
    // heap and only their owners move.
    const eng::PreparedTemplate* Template(const std::string& name) {
        for (const auto& [known, tmpl] : templates_)
            if (known == name) return tmpl.get();
        auto found = StyleManager::GetTemplate(name);
        auto plan = found ? std::make_unique<eng::PreparedTemplate>(std::move(found)) : nullptr;
        return templates_.emplace_back(name, std::move(plan)).second.get();
    }

    std::vector<std::pair<std::string, std::unique_ptr<const eng::PreparedTemplate>>> templates_;
};

// The first font-size component gets the reference; the first text its size and text.
eng::Text* SetText(eng::SceneObject& obj, const std::string& text, eng::RectTransform* ref, bool useMultiply) {
    auto* copy = obj.GetComponentInChildren<CopyFontSize>(true);
    if (copy) copy->referenceHeight = ref;
    auto* widget = obj.GetComponentInChildren<eng::Text>(true);
    if (!widget) return nullptr;
    const float height = ref ? ref->rect().height : 0;
    // The cast drops the fraction: a reference 25 high with a multiplier of 1.5 gives 37.5 and so
    // size 37. Without a reference the template's own size stays, and without a CopyFontSize the
    // factor is 1.
    if (ref) widget->fontSize = static_cast<int>(height * (copy && useMultiply ? copy->multiply : 1));
    widget->SetText(text);
    return widget;
}

eng::RectTransform* TextRow(const ContentRow& row, Rows& rows) {
    eng::SceneObject* obj = rows.Make(row.templateName, row.objectName);
    if (!obj) return nullptr;
    eng::Text* text = SetText(*obj, row.text, rows.ref, true);
    if (auto* adjuster = obj->GetComponent<ContentTextLayoutAdjuster>()) adjuster->CalculateOffset();
    // The text widget may be null here when the template has none; the button is still added, with
    // no target graphic.
    if (!row.action.empty()) ContentCreatorFromText::AddUniqueActionButton(row.action, *obj, text, rows.listener);
    return eng::RectTransform::Of(obj);
}

eng::RectTransform* PageBreak(const ContentRow& row, Rows& rows) {
    return eng::RectTransform::Of(rows.Make(row.templateName, row.objectName));
}

eng::RectTransform* ImageRow(const ContentRow& row, Rows& rows) {
    eng::SceneObject* obj = rows.Make(row.templateName, row.objectName);
    if (!obj) return nullptr;
    auto* image = obj->GetComponent<eng::Image>();
    if (image) image->sprite = row.imagePath;
    if (auto* size = obj->GetComponent<ContentImageSizeController>()) size->SetPreferedSize();
    if (!row.action.empty()) ContentCreatorFromText::AddUniqueActionButton(row.action, *obj, image, rows.listener);
    return eng::RectTransform::Of(obj);
}

// Cells are made directly under the table in the order the parser stored them, row by row, which
// is what lets the grid place them by its column count alone. They pass false for the multiplier,
// so their font size is the plain reference height.
void TableCell(const ContentTableCell& cell, eng::SceneObject& table, Rows& rows) {
    eng::SceneObject* obj = rows.Make("ContentTableCell", "Cell", &table);
    if (!obj) return;
    eng::Text* text = SetText(*obj, cell.text, rows.ref, false);
    if (cell.header) {
        for (auto* image : obj->GetComponentsInChildren<eng::Image>(true))
            if (image->gameObject()->name == "Background") image->color = kHeaderBackground;
        if (text) text->color = eng::Color{1, 1, 1, 1};
    }
    if (!cell.action.empty()) ContentCreatorFromText::AddUniqueActionButton(cell.action, *obj, text, rows.listener);
}

eng::RectTransform* TableRow(const ContentRow& row, Rows& rows) {
    eng::SceneObject* obj = rows.Make(row.templateName, row.objectName);
    if (!obj) return nullptr;
    if (auto* grid = obj->GetComponent<eng::GridLayoutGroup>()) {
        // The parser pads short rows to the column count, so a fixed count keeps each source row
        // on its own grid line. It has to be set before the size adjuster runs, which divides the
        // width by it.
        grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = row.columns;
    }
    for (const auto& cell : row.cells) TableCell(cell, *obj, rows);
    if (auto* size = obj->GetComponent<ContentGridSizeAdjuster>()) {
        // The adjuster reads both this reference and the texts of the finished cells, so it comes
        // after the cell loop.
        size->fontSizeReference = rows.ref;
        size->SetPreferedSize();
    }
    return eng::RectTransform::Of(obj);
}

// The whole text must be a number: "0.5" is accepted, while "0,5", "0.5x", " 0.5", "+1" and an
// empty text give nothing. Parsing doesn't depend on the locale, so the decimal sign is a point
// everywhere.
std::optional<float> ParseFloat(const std::string& text) {
    float value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Letter case is ignored but nothing else is: "TRUE" gives true, while "1", "yes", " true" and an
// empty text give nothing.
std::optional<bool> ParseBool(const std::string& text) {
    std::string lower = eng::strings::AsciiLower(text);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// Also reached when the block has no Init field at all, since the parser then leaves the value
// empty.
void InvalidInit(const ContentRow& row) {
    eng::Log::Warning("[ContentCreatorFromText] Invalid Init value \"" + row.init + "\" for " + row.objectName +
                      ": the control keeps its template's value");
}

// The slider is made under a fixed name and takes the row's name only after its value is set, so
// code run by SetValue sees "SliderInfo". A value that can't be parsed skips SetValue but still
// yields a row.
eng::RectTransform* SliderRow(const ContentRow& row, Rows& rows) {
    eng::SceneObject* obj = rows.Make(row.templateName, "SliderInfo");
    if (!obj) return nullptr;
    auto value = ParseFloat(row.init);
    if (!value) InvalidInit(row);
    if (auto* slider = obj->GetComponent<eng::Slider>(); slider && value) slider->SetValue(*value);
    obj->name = row.objectName;
    return eng::RectTransform::Of(obj);
}

eng::RectTransform* CheckboxRow(const ContentRow& row, Rows& rows) {
    eng::SceneObject* obj = rows.Make(row.templateName, "CheckInfo");
    if (!obj) return nullptr;
    auto on = ParseBool(row.init);
    if (!on) InvalidInit(row);
    if (auto* toggle = obj->GetComponent<eng::Toggle>(); toggle && on) toggle->SetIsOn(*on);
    // The title is written even when it is empty, so a checkbox without a Title field loses the
    // text of its template.
    if (auto* text = obj->GetComponentInChildren<eng::Text>(true)) text->SetText(row.text);
    obj->name = row.objectName;
    return eng::RectTransform::Of(obj);
}

using RowMaker = eng::RectTransform* (*)(const ContentRow&, Rows&);

// By ContentRowKind: Text, PageBreak, Image, Table, Slider, Checkbox.
constexpr RowMaker kMakers[] = {TextRow, PageBreak, ImageRow, TableRow, SliderRow, CheckboxRow};

}  // namespace

// The kind's number is the index into kMakers, so a new kind needs its maker at the same position
// there. Each call starts with no known templates; for many rows GetContentFromText is cheaper, as
// it shares one Rows between them.
eng::RectTransform* ContentCreatorFromText::CreateRow(const ContentRow& row, eng::RectTransform* fontSizeRef,
                                                      const ActionListener& actionListener) {
    Rows rows(fontSizeRef, actionListener);
    return kMakers[static_cast<int>(row.kind)](row, rows);
}

std::vector<eng::RectTransform*> ContentCreatorFromText::GetContentFromText(std::string_view text,
                                                                           eng::RectTransform* fontSizeRef,
                                                                           bool requireDoubleLine,
                                                                           const ActionListener& actionListener) {
    Rows context(fontSizeRef, actionListener);
    std::vector<eng::RectTransform*> made;
    // Rows that come back null are skipped, so the result can be shorter than the parsed list and
    // its positions need not match it.
    for (const auto& row : ParseRows(text, requireDoubleLine))
        if (auto* rect = kMakers[static_cast<int>(row.kind)](row, context)) made.push_back(rect);
    return made;
}

void ContentCreatorFromText::AddUniqueActionButton(const std::string& action, eng::SceneObject& target,
                                                   eng::Graphic* targetGraphic, const ActionListener& actionListener) {
    auto* button = target.AddComponent<eng::Button>();
    button->targetGraphic = targetGraphic;
    // The action and the listener are captured by value because a click comes after this call,
    // when the caller's row and listener may be gone.
    button->onClick.AddListener([action, actionListener] {
        if (actionListener) {
            actionListener(action);
            return;
        }
        // The step content manager runs link actions by name.
        if (auto* manager = SideHtmlContentManager::instance())
            manager->gameObject()->SendMessage("ExecuteUniqueAction", eng::Value(action), false);
    });
}

}  // namespace tomo
