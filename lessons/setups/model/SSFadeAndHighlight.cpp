/*
 * Fades the listed controls and highlights the listed models on entry, and undoes both on leaving.
 * The alpha each control had is kept in originalAlphas, where the held mark tells a value of the
 * current entry from one left by an earlier entry. Fade must save before it overwrites the
 * control's alpha, or leaving would restore the step's own value.
 */
#include "lessons/setups/model/SSFadeAndHighlight.h"

#include <algorithm>
#include <locale>
#include <sstream>

#include "engine/core/types/TypeBuilder.h"
#include "lessons/setups/model/SSHighlightMObjs.h"
#include "objects/materials/MOAlphaControl.h"

namespace tomo {

TOMO_REGISTER(SSFadeAndHighlight, StepSetupObj, fields(desiredAlpha, Transparencies, highlights),
              methods(EnterStep, ExitStep, InterruptStep, RefreshStep, CopyHighlightsFromSS))

namespace {
const eng::Ref<eng::SceneObject>& Highlightable(const StepHighlightSetup& s) { return s.highlightable; }
}  // namespace

void SSFadeAndHighlight::EnterStep() {
    targets.ForEach(Transparencies, *this, [this](MOAlphaControl& c) { Fade(c); });
    targets.ForEachRecord(highlights, *this, Highlightable,
                          [](eng::SceneObject& model, const StepHighlightSetup& s) { HighlightModel(model, s.color); });
}

void SSFadeAndHighlight::Fade(MOAlphaControl& control) {
    if (control.alpha) return;
    Save(control);
    control.alphaForTransparent = desiredAlpha;
    // An inactive object takes the alpha for when it is next made transparent.
    if (control.gameObject()->activeInHierarchy()) control.ShowTransparent();
}

void SSFadeAndHighlight::Save(MOAlphaControl& control) {
    // Records of destroyed controls are dropped here, before Find hands out a pointer into the
    // vector that erasing could invalidate.
    std::erase_if(originalAlphas, [](const Saved& s) { return !s.control; });
    Saved* saved = Find(control);
    if (!saved) saved = &originalAlphas.emplace_back(Saved{&control});
    else if (saved->held) return;
    // With 0.5 on the control and 0.2 desired, the first entry keeps 0.5. A second entry without a
    // leaving returns above; otherwise it would save 0.2 and lose the 0.5.
    saved->alpha = control.alphaForTransparent;
    saved->held = true;
}

void SSFadeAndHighlight::ExitStep() {
    targets.ForEach(Transparencies, *this, [this](MOAlphaControl& c) {
        // The flag and the record are handled separately: a control without a record is still made
        // opaque, but its alpha value is left alone.
        if (c.alpha) c.ShowOpaque();
        if (Saved* saved = Find(c)) c.alphaForTransparent = saved->alpha;
    });
    // The saved values stay; the next entry saves afresh.
    for (Saved& s : originalAlphas) s.held = false;
    targets.ForEachRecord(highlights, *this, Highlightable,
                          [](eng::SceneObject& model, const StepHighlightSetup&) { UnhighlightModel(model); });
}

// The result points into originalAlphas and is valid only until a record is added or erased.
SSFadeAndHighlight::Saved* SSFadeAndHighlight::Find(const MOAlphaControl& control) {
    auto it = std::find_if(originalAlphas.begin(), originalAlphas.end(),
                           [&](const Saved& s) { return s.control.get() == &control; });
    return it == originalAlphas.end() ? nullptr : &*it;
}

std::optional<float> SSFadeAndHighlight::SavedAlpha(const MOAlphaControl& control) const {
    for (const Saved& s : originalAlphas)
        if (s.control.get() == &control) return s.alpha;
    return std::nullopt;
}

void SSFadeAndHighlight::CopyHighlightsFromSS() {
    // Records are appended without a check for duplicates, so running this twice lists them twice.
    if (auto* other = GetComponent<SSHighlightMObjs>())
        highlights.insert(highlights.end(), other->highlights.begin(), other->highlights.end());
}

// Only the alphas the next leaving restores: once left, the set-up reads as at load.
std::string SSFadeAndHighlight::DebugState() const {
    std::ostringstream out;
    // The classic locale keeps the decimal point the same whatever the global locale is.
    out.imbue(std::locale::classic());
    for (const Saved& s : originalAlphas) {
        MOAlphaControl* c = s.control.get();
        if (!c || !s.held) continue;
        out << (out.tellp() == 0 ? "restores " : " ") << c->gameObject()->name << '=' << s.alpha;
    }
    return out.str();
}

}  // namespace tomo
