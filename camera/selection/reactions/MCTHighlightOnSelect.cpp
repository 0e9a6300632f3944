#include "camera/selection/reactions/MCTHighlightOnSelect.h"

#include "engine/core/Engine.h"
#include "engine/core/types/TypeBuilder.h"
#include "objects/materials/IMOHighlight.h"
#include "objects/materials/MOHighlight.h"
#include "objects/materials/MOHighlightMesh.h"

namespace tomo {

TOMO_REGISTER(MCTHighlightOnSelect, MCTargetBehaviour, fields(highlight, targetColour))

IMOHighlight* MCTHighlightOnSelect::highlighter() {
    if (!highlight) {
        if (auto* mesh = GetComponent<MOHighlightMesh>())
            highlight = mesh;
        else if (auto* overlay = GetComponent<MOHighlight>())
            highlight = overlay;
    }
    return dynamic_cast<IMOHighlight*>(highlight.get());
}

void MCTHighlightOnSelect::Start() {
    if (!highlighter()) eng::Destroy(this);
}

// Cleared first: a highlighter toggles a highlight shown in the same colour off, and the selected
// object must end highlighted whatever it showed before.
void MCTHighlightOnSelect::Selected(MCam*) {
    if (IMOHighlight* h = highlighter()) {
        h->Unhighlight();
        h->Highlight(targetColour);
    }
}

void MCTHighlightOnSelect::Unselected(MCam*) {
    if (IMOHighlight* h = highlighter()) h->Unhighlight();
}

}  // namespace tomo
