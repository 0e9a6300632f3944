/*
 * Dresses an event card and links it to its point in time, all in Start. Walk serves twice:
 * downwards from the card to colour its cubes, and from the card's parent in EventPoint to find
 * where the line ends. The line lives on a child object created here, and line_ keeps hold of its
 * renderer.
 */
#include "kits/science/history/HistoryDomino.h"

#include <functional>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(HistoryDomino, eng::Behaviour, fields(texture, referenceLineMaterial, eventColor))

// Every descendant of t (inactive included), in hierarchy order.
static void Walk(eng::Transform* t, const std::function<void(eng::Transform*)>& fn) {
    for (size_t i = 0; i < t->childCount(); ++i) {
        fn(t->GetChild(i));
        Walk(t->GetChild(i), fn);
    }
}

// Each match overwrites the one before, so the last in hierarchy order wins. Without a parent or a
// match the card's own position is returned, and the line then ends at the card.
eng::Vector3 HistoryDomino::EventPoint() const {
    eng::Transform* parent = transform()->parent();
    eng::Vector3 point = transform()->position();
    if (parent)
        Walk(parent, [&point](eng::Transform* t) {
            if (t->gameObject()->name == "PointOfEvent") point = t->position();
        });
    return point;
}

void HistoryDomino::Start() {
    if (auto* r = GetComponent<eng::Renderer>(); r && texture) r->material()->SetMainTexture(texture);
    Walk(transform(), [this](eng::Transform* t) {
        if (t->gameObject()->name != "ColorCube") return;
        if (auto* r = t->gameObject()->GetComponent<eng::Renderer>()) r->material()->SetColor(eventColor);
    });
    eng::SceneObject* holder = eng::SceneObject::Create("ReferenceLine", gameObject());
    if (!holder) return;
    auto* lr = holder->AddComponent<AnnotationLineRenderer>();
    const eng::Vector3 p = transform()->position(), f = transform()->forward();
    // The first two points lie 0.05 and 0.2 behind the card against its forward direction, so the
    // line leaves the card straight before it bends towards the event.
    lr->Init(width, referenceLineMaterial, {p - f * 0.05f, p - f * 0.2f, EventPoint()});
    line_ = lr;
}

}  // namespace tomo
