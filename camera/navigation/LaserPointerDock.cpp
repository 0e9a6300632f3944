/*
 * Carries changes of isActive, which ToggleActive flips, to the pointer image, the lamp and the
 * animator. Each frame Update places the image under a held pointer and, while active, asks the
 * controller to lock interaction.
 */
#include "camera/navigation/LaserPointerDock.h"

#include <sstream>

#include "camera/core/MCam.h"
#include "camera/navigation/ScreenPointer.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/AnnotationState.h"

namespace tomo {

TOMO_REGISTER(LaserPointerDock, eng::Behaviour, fields(isActive, laser, laserIndicator), methods(ToggleActive))

void LaserPointerDock::Start() {
    ShowLaser();
    if (eng::Image* lamp = laserIndicator.get()) lamp->color = offLamp;
    myAnimator = GetComponent<eng::Animator>();
}

void LaserPointerDock::Update() {
    if (ScreenPointerHeld()) {
        // The image is moved even while hidden, so it appears at the last held position when
        // switched on. Its z is kept, since the pointer supplies only x and y.
        if (eng::RectTransform* image = laser.get()) {
            eng::Vector2 p = ScreenPointerPosition();
            image->SetPosition({p.x, p.y, image->position().z});
        }
        if (isActive)
            if (MCam* cam = MCam::GetInstance()) cam->LockInteraction();
    }
    if (eng::Animator* a = myAnimator.get()) a->SetBool("annotation", annotation_state::editing());
}

void LaserPointerDock::ToggleActive() {
    // Flipped first, because ShowLaser and the lines after it read the new value.
    isActive = !isActive;
    ShowLaser();
    if (eng::Image* lamp = laserIndicator.get()) lamp->color = isActive ? onLamp : offLamp;
    if (eng::Animator* a = myAnimator.get()) a->SetBool("active", isActive);
}

void LaserPointerDock::ShowLaser() {
    if (eng::RectTransform* image = laser.get()) image->gameObject()->SetActive(isActive);
}

std::string LaserPointerDock::DebugState() const {
    std::ostringstream s;
    s << (isActive ? "on" : "off");
    // Visibility is taken from the hierarchy, so "on" can appear with "hidden" when a parent is
    // inactive.
    if (const eng::RectTransform* image = laser.get())
        s << " laser=" << (image->gameObject()->activeInHierarchy() ? "shown" : "hidden") << " at "
          << eng::Vector2{image->position().x, image->position().y}.ToString();
    return s.str();
}

}  // namespace tomo
