/*
 * Three listeners take the same distance report and apply it to a transform, a material's alpha or
 * the speed of a list of movers. They compute from the report and their own settings, not from the
 * last result, so repeated reports do not add up.
 */
#include "objects/spatial/DistanceListeners.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(FitScale, eng::Behaviour, fields(sizeProp, setPosition, lockScaleX, lockScaleY, lockScaleZ),
              methods(DistanceChanged))
TOMO_REGISTER(SmashAlpha, eng::Behaviour, fields(alphaProp, alphaOffset, invert), methods(DistanceChanged))
TOMO_REGISTER(SmashSpeed, eng::Behaviour, fields(speedProp, speedOffset, invert, movers), methods(DistanceChanged))

void FitScale::Start() { startSize = transform()->localScale(); }

void FitScale::DistanceChanged(const DistanceMonitor::DoublePosition& report) {
    eng::Transform* t = transform();
    if (setPosition) t->SetPosition(report.middle);
    if (lockScaleX && lockScaleY && lockScaleZ) return;
    const eng::Vector3 current = t->localScale();
    // A start size of 2 at distance 3 with sizeProp 0.5 gives 2 * 1.5 = 3.
    const eng::Vector3 fitted = startSize * (report.distance * sizeProp);
    t->SetLocalScale({lockScaleX ? current.x : fitted.x, lockScaleY ? current.y : fitted.y,
                      lockScaleZ ? current.z : fitted.z});
}

void SmashAlpha::DistanceChanged(const DistanceMonitor::DoublePosition& report) {
    auto* renderer = GetComponent<eng::Renderer>();
    if (!renderer) return;
    const auto& material = renderer->material();
    if (!material) return;
    eng::Color c = material->color();
    // With invert, distance 4, alphaProp 2 and alphaOffset 0.1, the alpha is 0.25 * 2 + 0.1 = 0.6.
    c.a = DistanceFactor(report.distance, invert) * alphaProp + alphaOffset;
    material->SetColor(c);
}

void SmashSpeed::DistanceChanged(const DistanceMonitor::DoublePosition& report) {
    lastDist = report.distance;
    // The type and its field are found by name at run time, so this code does not need the mover's
    // header; while the type is not registered, a report changes no speed.
    const eng::TypeInfo* moverType = eng::Registry::Find("Mover");
    if (!moverType) return;
    const eng::FieldInfo* speed = moverType->FindField("speed");
    if (!speed || !speed->set) return;
    const float value = speedOffset + DistanceFactor(report.distance, invert) * speedProp;
    for (const auto& ref : movers) {
        eng::Behaviour* mover = ref.get();
        if (mover && mover->GetType().IsA(*moverType)) speed->set(static_cast<eng::Object*>(mover), eng::Value(value));
    }
}

}  // namespace tomo
