/*
 * Carries the state and the menu shared by the highlighters, and leaves finding, showing and
 * hiding the parts to derived classes. Requests end in Highlight(Color) or Unhighlight, which run
 * Initialize first, call ShowHighlight or HideHighlight and then set highlighted. highlightColor
 * holds the last colour shown: it decides whether a repeated request switches the highlight off,
 * what ToggleHighlight brings back and which alpha a six-digit text takes. The colour picker is a
 * panel created when first needed, which reports back through listeners.
 */
#include "objects/materials/MOHighlighter.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/text/Ascii.h"
#include "panels/widgets/controls/UIColorPicker.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

// By name, "Highlight" is the one without argument, which scenes bind.
TOMO_DESCRIBE(MOHighlighter, MOMenuBehaviour) {
    using H = MOHighlighter;
    b.Field("highlightObjects", &H::highlightObjects);
    b.Field("addHighlightsAutomatically", &H::addHighlightsAutomatically);
    b.Field("highlightColor", &H::highlightColor);
    // Highlight is overloaded, so the cast is needed to pick the version without argument.
    b.Method("Highlight", static_cast<void (H::*)()>(&H::Highlight));
    b.Method("HighlightWithHex", &H::HighlightWithHex);
    b.Method("Unhighlight", &H::Unhighlight);
    b.Method("ToggleHighlight", &H::ToggleHighlight);
    b.Method("ShowColorPicker", &H::ShowColorPicker);
    b.Method("ColorPicked", &H::ColorPicked);
    b.Method("DonePickingColor", &H::DonePickingColor);
    b.Method("CanceledPickingColor", &H::CanceledPickingColor);
}

namespace {

// std::to_chars writes the shortest text that reads back as the same float, never localised.
std::string Shortest(float f) {
    // 32 characters hold the shortest form of any float, such as 0.5 or 1e-10, so the "0" is only
    // a fallback.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

// Two lower-case hexadecimal digits at `at`.
std::optional<int> HexPair(std::string_view text, size_t at) {
    // Reads at and at + 1 unchecked; the length test in ReadHexColor keeps both inside the text.
    std::optional<int> high = HexDigit(text[at]), low = HexDigit(text[at + 1]);
    if (!high || !low) return std::nullopt;
    return *high * 16 + *low;
}

// Colours compare exactly here: a colour that differs in the last bit is another colour.
bool SameColor(eng::Color a, eng::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

std::string HighlightButtonName(eng::Color c) {
    // The colour (1, 0.5, 0, 1) gives "Highlight_Color (1, 0.5, 0; 1)".
    return "Highlight_Color (" + Shortest(c.r) + ", " + Shortest(c.g) + ", " + Shortest(c.b) + "; " +
           Shortest(c.a) + ")";
}

HexColor ReadHexColor(std::string_view hex, float alpha) {
    std::string text = eng::strings::AsciiLower(hex);
    std::erase(text, '#');
    if (text.size() < 6) return {std::nullopt, "\"" + text + "\" has fewer than 6 hexadecimal digits"};
    float channels[4] = {0, 0, 0, alpha};
    // Only a text of exactly 8 characters carries an alpha; with 7, or more than 8, the first 6
    // are read. "#FF8000" becomes "ff8000" and gives 1, 128 / 255 (about 0.502) and 0, with the
    // alpha passed in.
    const int count = text.size() == 8 ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>(i) * 2;
        std::optional<int> v = HexPair(text, at);
        if (!v) return {std::nullopt, "\"" + text.substr(at, 2) + "\" is not a hexadecimal number"};
        channels[i] = *v / 255.0f;
    }
    return {eng::Color{channels[0], channels[1], channels[2], channels[3]}, {}};
}

void MOHighlighter::Initialize() {
    if (initialized) return;
    initialized = true;
    if (addHighlightsAutomatically) CollectParts();
    // Repeats are dropped after the collecting, so that found and listed parts are checked
    // together, and before PrepareParts, which may build one look per entry. A, B, empty, A
    // becomes A, B.
    std::vector<eng::Ref<eng::SceneObject>> unique;
    for (auto& part : highlightObjects)
        if (part && std::find(unique.begin(), unique.end(), part) == unique.end()) unique.push_back(part);
    highlightObjects = std::move(unique);
    if (highlightObjects.empty()) {
        const std::string fix = addHighlightsAutomatically
                                    ? "give it a child whose name holds " + PartNameWords() + ", or list its parts in"
                                    : "list its parts in";
        eng::Log::Warning("No highlight found for " + gameObject()->name + " (" + fix + " \"highlightObjects\")");
    }
    PrepareParts();
    BuildMenu();
}

void MOHighlighter::BuildMenu() {
    Init();
    if (interactable) {
        // The colour is captured by value because c ends with each turn of the loop.
        for (eng::Color c : colors) CreateButton(HighlightButtonName(c), [this, c] { Highlight(c); }, {}, c);
        CreateButton("Highlight_Color_MoreOptions", [this] { ShowColorPicker(); }, "More", eng::Color::white);
    }
    SetupMenu({}, nullptr, true);
}

std::vector<eng::SceneObject*> MOHighlighter::Parts() const {
    std::vector<eng::SceneObject*> parts;
    // A part can be gone since Initialize removed the empty entries, so each is tested again at
    // every use.
    for (auto& part : highlightObjects)
        if (eng::SceneObject* p = part.get()) parts.push_back(p);
    return parts;
}

void MOHighlighter::Highlight(eng::Color c) {
    Initialize();
    if (highlighted && SameColor(c, highlightColor)) {
        Unhighlight();
        return;
    }
    // A derived class may change the alpha, so the colour stored is the one returned, not the one
    // asked for.
    highlightColor = ShowHighlight(c);
    highlighted = true;
}

// MOHighlight gives blue here, MOHighlightMesh its last colour.
void MOHighlighter::Highlight() { Highlight(DefaultColor()); }

// A bad text falls back to the last colour, which removes a highlight shown in it.
void MOHighlighter::HighlightWithHex(const std::string& hex) {
    HexColor read = ReadHexColor(hex, highlightColor.a);
    if (!read.color) {
        eng::Log::Warning("Could not read the highlight colour: " + read.error);
        Highlight(highlightColor);
        return;
    }
    Highlight(*read.color);
}

void MOHighlighter::Unhighlight() {
    Initialize();
    // Runs even when highlighted is false, so overlay parts that start out visible are hidden too.
    HideHighlight();
    highlighted = false;
}

void MOHighlighter::ToggleHighlight() {
    // Highlight is reached only with highlighted false, so it cannot take the equal colour as a
    // request to switch off.
    if (highlighted)
        Unhighlight();
    else
        Highlight(highlightColor);
}

void MOHighlighter::ShowColorPicker() {
    if (eng::SceneObject* panel = colorPicker.get()) {
        panel->SetActive(true);
        return;
    }
    auto t = StyleManager::GetTemplate("ColorPickerPanel");
    eng::SceneObject* panel = t ? eng::Instantiate(*t, CanvasManager::GetOverlayCanvasGO()) : nullptr;
    if (!panel) {
        eng::Log::Error("No ColorPickerPanel template in the style folders");
        return;
    }
    panel->name = "Highlight_Color_Picker";
    // Kept only once a panel exists, so after a call that found no template the next one tries
    // again.
    colorPicker = panel;
    UIColorPicker* picker = panel->GetComponent<UIColorPicker>();
    myPicker = picker;
    if (!picker) return;
    // The panel may outlive the highlighter: each listener checks that it is still alive.
    eng::Ref<MOHighlighter> self = this;
    picker->pickListener = [self](eng::Color c) { if (auto* h = self.get()) h->ColorPicked(c); };
    picker->doneListener = [self] { if (auto* h = self.get()) h->DonePickingColor(); };
    picker->cancelListener = [self] { if (auto* h = self.get()) h->CanceledPickingColor(); };
}

void MOHighlighter::ColorPicked(eng::Color c) { Highlight(c); }

void MOHighlighter::DonePickingColor() { HidePicker("Done!"); }

void MOHighlighter::CanceledPickingColor() { HidePicker("Canceled!"); }

void MOHighlighter::HidePicker(const char* line) {
    eng::Log::Info(line);
    // Hidden, not destroyed: the next ShowColorPicker shows the same panel with its listeners
    // still set.
    if (eng::SceneObject* panel = colorPicker.get()) panel->SetActive(false);
}

}  // namespace tomo
