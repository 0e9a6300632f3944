/*
 * Computes the camera's normalised rectangle from settings given in shares or pixels, at the start
 * and again when the screen size differs from the last one seen. Size must be applied before
 * position, because the position step reads the width and height just written. After that, each
 * LateUpdate tests the resulting pixel rectangle against the notes shown and switches the camera
 * off or back on.
 */
#include "camera/viewports/CustomViewport.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/scene3d/cameras/Screen.h"
#include "shell/AnnotationState.h"

namespace tomo {

TOMO_REGISTER(CustomViewport, eng::Behaviour,
              fields(viewPortSize, autoUpdate, viewportPosition, axisSizeProp, refH, refV), methods(ApplySize, ApplyPosition))

namespace {

eng::Vector2 ScreenSize() {
    return {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
}

// Both components decide together: (0.5, 300) counts as pixels, also for the 0.5.
bool Relative(eng::Vector2 v) { return v.x <= 1 && v.y <= 1; }

// Clamps a centre coordinate so that a span of `size` around it stays within [0, limit].
float KeepWhole(float centre, float size, float limit) {
    float half = size / 2;
    // A span as large as the limit or larger is centred, as Clamp would get a minimum above its
    // maximum. Otherwise a centre of 900 with size 300 and limit 1000 becomes 850.
    return half * 2 >= limit ? limit / 2 : eng::Mathf::Clamp(centre, half, limit - half);
}

}  // namespace

void CustomViewport::Start() {
    pixelWindowSize = lastSize = ScreenSize();
    ApplySize();
    ApplyPosition();
}

void CustomViewport::LateUpdate() {
    if (autoUpdate) {
        eng::Vector2 now = ScreenSize();
        if (now != lastSize) {
            pixelWindowSize = now;
            ApplySize();
            ApplyPosition();
        }
        lastSize = now;
    }
    GiveWayToNotes();
}

// LateUpdate no longer runs once disabled, so a camera hidden for a note would stay off.
void CustomViewport::OnDisable() { ComeBack(); }

// Notes are drawn by the main camera on the world canvas: a viewport drawn on the screen after
// it hides whatever note lies under it.
bool CustomViewport::CoversANote(const eng::Camera& cam) const {
    const eng::Camera* main = eng::Camera::main();
    // A camera that renders into a texture doesn't draw on the screen, so it can't hide a note.
    if (!main || main == &cam || cam.targetTexture || cam.depth <= main->depth) return false;
    const eng::Rect view = cam.pixelRect();
    for (const eng::Rect& note : annotation_state::ShownNoteAreas())
        if (note.Overlaps(view)) return true;
    return false;
}

void CustomViewport::GiveWayToNotes() {
    eng::Camera* cam = camera();
    if (!cam) return;
    if (!CoversANote(*cam)) {
        ComeBack();
    } else if (cam->enabled()) {
        // Reached only for an enabled camera: one that was already off isn't marked, and ComeBack
        // won't switch it on.
        cam->SetEnabled(false);
        hiddenForNote = true;
    }
}

void CustomViewport::ComeBack() {
    eng::Camera* cam = camera();
    if (hiddenForNote && cam) cam->SetEnabled(true);
    hiddenForNote = false;
}

void CustomViewport::ApplySize() {
    eng::Camera* cam = camera();
    eng::Vector2 screen = ScreenSize();
    if (!cam || viewPortSize == eng::Vector2::zero || screen.x <= 0 || screen.y <= 0) return;
    eng::Vector2 share = Relative(viewPortSize) ? viewPortSize
                                                : eng::Vector2{viewPortSize.x / screen.x, viewPortSize.y / screen.y};
    cam->rect.width = share.x;
    cam->rect.height = share.y;
}

void CustomViewport::ApplyPosition() {
    eng::Camera* cam = camera();
    eng::Vector2 screen = ScreenSize();
    if (!cam || screen.x <= 0 || screen.y <= 0) return;
    eng::Vector2 p = Relative(viewportPosition)
                         ? eng::Vector2{viewportPosition.x * screen.x, viewportPosition.y * screen.y}
                         : viewportPosition;
    if (refH == posH::right) p.x = screen.x - p.x;
    // Viewport y grows upwards from the bottom edge, so only a distance from the top is turned
    // round.
    if (refV == posV::top) p.y = screen.y - p.y;
    // The viewport's own size in pixels (not clipped to the screen as pixelRect() is).
    float cx = KeepWhole(p.x, cam->rect.width * screen.x, screen.x);
    float cy = KeepWhole(p.y, cam->rect.height * screen.y, screen.y);
    // From the centre in pixels back to the normalised corner: 850 of 1000 pixels with a width of
    // 0.3 gives 0.85 - 0.15 = 0.7.
    cam->rect.x = cx / screen.x - cam->rect.width / 2;
    cam->rect.y = cy / screen.y - cam->rect.height / 2;
}

}  // namespace tomo
