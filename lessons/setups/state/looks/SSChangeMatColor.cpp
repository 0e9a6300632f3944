/*
 * Recolours the chosen material slots on entry and restores the saved colours on leaving.
 * MaterialSlot reaches the renderer's own copies, oldColors pairs each changed material with its
 * earlier colour, and entered_ tells whether those pairs still await restoring.
 */
#include "lessons/setups/state/looks/SSChangeMatColor.h"

#include <algorithm>

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/looks/Material.h"

namespace tomo {

TOMO_REGISTER(StepMatColorSetup, void, fields(highlightable, materialIndex, color))
TOMO_REGISTER(SSChangeMatColor, StepSetupObj, fields(colors), methods(EnterStep, ExitStep))

void SSChangeMatColor::EnterStep() {
    // An entry without a leaving keeps the colours saved by the one before it.
    if (!entered_) oldColors.clear();
    entered_ = true;
    std::vector<StepMatColorSetup> records = colors;
    for (const auto& record : records) {
        std::shared_ptr<eng::Material>* slot = MaterialSlot(record.highlightable.get(), record.materialIndex);
        if (!slot || !*slot) {
            badSlot_("SSChangeMatColor on " + name() + ": no material slot " + std::to_string(record.materialIndex));
            continue;
        }
        const std::shared_ptr<eng::Material>& m = *slot;
        // Two records can name one slot: a red material set to blue and then green is saved once,
        // as red, so leaving restores red.
        bool known = std::any_of(oldColors.begin(), oldColors.end(), [&m](const auto& e) { return e.first == m; });
        if (!known) oldColors.emplace_back(m, m->color());
        m->SetColor(record.color);
    }
}

void SSChangeMatColor::ExitStep() {
    if (!entered_) return;
    entered_ = false;
    // The saved shared pointer keeps the material alive, so this works even after its renderer is
    // destroyed.
    for (auto& [m, c] : oldColors) m->SetColor(c);
    oldColors.clear();
}

std::string SSChangeMatColor::DebugState() const {
    return "saved=" + std::to_string(oldColors.size());
}

}  // namespace tomo
