/*
 * Follows the anchor by comparing its state with `showing` each frame and acting only when the two
 * differ. Hide leaves the plaque's own object active and turns off just its renderer and collider,
 * so Update keeps running and can notice the anchor's return.
 */
#include "objects/legacy/AnnotationPlaque.h"

#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/legacy/SelectableObject.h"

namespace tomo {

TOMO_REGISTER(AnnotationPlaque, eng::Behaviour, fields(showing, anchor))

namespace {

// This object's descendants, inactive ones included, in depth-first order (itself excluded).
std::vector<eng::SceneObject*> Descendants(eng::SceneObject* root) {
    std::vector<eng::SceneObject*> all;
    root->Walk([&](eng::SceneObject* o) {
        if (o != root) all.push_back(o);
        return true;
    });
    return all;
}

}  // namespace

void AnnotationPlaque::Update() {
    SelectableObject* a = anchor.get();
    // Without an anchor the plaque stays as it is.
    if (!a) return;
    bool anchorActive = a->gameObject()->activeInHierarchy();
    if (anchorActive && !showing) Show();
    else if (!anchorActive && showing) Hide();
}

void AnnotationPlaque::SetOwnParts(bool enabled) {
    if (auto* r = GetComponent<eng::Renderer>()) r->SetEnabled(enabled);
    if (auto* c = GetComponent<eng::Collider>()) c->SetEnabled(enabled);
}

void AnnotationPlaque::Show() {
    showing = true;
    gameObject()->SetActive(true);
    // Activates every descendant, including ones that were inactive before the plaque was hidden;
    // their earlier states are not remembered.
    for (eng::SceneObject* o : Descendants(gameObject())) o->SetActive(true);
    SetOwnParts(true);
}

void AnnotationPlaque::Hide() {
    showing = false;
    for (eng::SceneObject* o : Descendants(gameObject())) o->SetActive(false);
    SetOwnParts(false);
}

}  // namespace tomo
