/*
 * Decides whether an object drawn around a world position can be seen and reached by the pointer.
 * The position must lie in the plane's visible square, and the corners of a square around it must
 * fall inside the camera's view and clear of screen interface. The half side of that square comes
 * from measuring the object's renderers.
 */
#include "kits/math/plotter/points/Fnc_Vista.h"

#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Rect.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/layout/Canvas.h"
#include "kits/math/plotter/plane/Fnc_Plano.h"

namespace tomo {
namespace {

// An interface element of a screen canvas takes the pointer at that screen position.
bool SobInterface(const eng::EventSystem& eventos, eng::Vector2 tela) {
    for (const eng::RaycastResult& r : eventos.RaycastAll(tela)) {
        eng::Canvas* c = r.canvas.get();
        // World-space canvases belong to the scene and do not count as cover. The root canvas is
        // asked because a nested one takes its render mode from it.
        if (c && c->rootCanvas()->renderMode != eng::RenderMode::WorldSpace) return true;
    }
    return false;
}

}  // namespace

bool Fnc_NaVista(eng::Vector3 mundo, float raio) {
    if (!Fnc_Plano::PontoContidoNaTela(mundo)) return false;
    const eng::Camera* camera = eng::Camera::main();
    // Without a camera only the square test can be made, so it decides alone.
    if (!camera) return true;
    const eng::Rect vista = camera->pixelRect();
    const eng::EventSystem* eventos = eng::EventSystem::current();
    for (eng::Vector3 canto : {eng::Vector3{-raio, -raio, 0}, eng::Vector3{raio, -raio, 0}, eng::Vector3{-raio, raio, 0},
                               eng::Vector3{raio, raio, 0}}) {
        const eng::Vector3 s = camera->WorldToScreenPoint(mundo + canto);
        const eng::Vector2 tela{s.x, s.y};
        // A depth of zero or less is not in front of the camera, where the projected x and y mean
        // nothing.
        if (s.z <= 0 || !vista.Contains(tela)) return false;
        if (eventos && SobInterface(*eventos, tela)) return false;
    }
    return true;
}

// Takes the largest half width or half height among the renderers, children included: extents
// (0.2, 0.3) and (0.1, 0.5) give 0.5. With no renderer it is 0 and the four corners fall on the
// position itself.
float Fnc_RaioDesenhado(const eng::Transform& objeto) {
    float raio = 0;
    for (const eng::Renderer* r : objeto.gameObject()->GetComponentsInChildren<eng::Renderer>()) {
        const eng::Vector3 e = r->bounds().extents;
        raio = std::max({raio, e.x, e.y});
    }
    return raio;
}

}  // namespace tomo
