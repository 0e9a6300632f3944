/*
 * Turns each call into a camera lock; a destroyed targetCam also falls back to locking every
 * controller.
 */
#include "camera/core/MCALockCamera.h"

#include "camera/core/MCam.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCALockCamera, eng::Behaviour, fields(targetCam))

void MCALockCamera::Lock() {
    if (MCam* cam = targetCam.get())
        cam->LockInteraction();
    else
        MCam::LockAll();
}

}  // namespace tomo
