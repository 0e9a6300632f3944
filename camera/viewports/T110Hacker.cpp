#include "camera/viewports/T110Hacker.h"

#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "shell/GlobalSettings.h"

namespace tomo {

TOMO_REGISTER(T110Hacker, eng::Behaviour, fields(problemCamera, renderPanels, blockers, mainCam), methods(RenderCamera))

namespace {

// The apps whose viewports must not move on the device.
constexpr const char* kBlockedApps[] = {"Zintora", "Ruskavel"};

bool AnyShown(const std::vector<eng::Ref<eng::SceneObject>>& objects) {
    return std::any_of(objects.begin(), objects.end(),
                       [](const eng::Ref<eng::SceneObject>& o) { return o && o->activeInHierarchy(); });
}

}  // namespace

// The device the book says it runs on (its settings, as in tests and simulated devices), else the
// one the program was built for.
bool T110Hacker::ShouldUseBackgroundCameraHack() {
    auto t110 = [](const std::string& model) { return model.find("T110") != std::string::npos; };
    if (eng::SystemInfo::platform() == "Android") return t110(eng::SystemInfo::deviceModel());
    return eng::Device::platform() == "Android" && t110(eng::Device::model());
}

bool T110Hacker::ShouldBlockCameraRect() {
    if (!ShouldUseBackgroundCameraHack()) return false;
    const std::string& app = GlobalSettings::rawAppName();
    return std::any_of(std::begin(kBlockedApps), std::end(kBlockedApps), [&](const char* name) { return app == name; });
}

void T110Hacker::Start() {
    if (!ShouldUseBackgroundCameraHack()) return;
    if (problemCamera) problemCamera->SetEnabled(false);
    InvokeRepeating("RenderCamera", firstDelay, repeatTime_);
}

bool T110Hacker::WouldRender() const {
    return ShouldUseBackgroundCameraHack() && AnyShown(renderPanels) && !AnyShown(blockers);
}

void T110Hacker::RenderCamera() {
    if (WouldRender()) StartRoutine(RenderOnce(), eng::Name("RenderOnce"));
}

// The rig's background camera clears only depth while the problem camera is drawn over it, so
// that the hand-drawn picture is not wiped; its own clear flags come back at the frame's end.
eng::Routine T110Hacker::RenderOnce() {
    co_await eng::NextFrame();
    eng::Camera* background = mainCam ? mainCam->GetBackgroundCamera() : nullptr;
    eng::Ref<eng::Camera> kept(background);
    eng::CameraClearFlags flags = background ? background->clearFlags : eng::CameraClearFlags::Depth;
    if (background) background->clearFlags = eng::CameraClearFlags::Depth;
    if (problemCamera) {
        problemCamera->Render();
        problemCamera->SetEnabled(false);
    }
    co_await eng::EndOfFrame();
    if (kept) kept->clearFlags = flags;
}

}  // namespace tomo
