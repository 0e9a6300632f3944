#include "camera/viewports/T110Hacker.h"

#include "engine/device/Device.h"

namespace tomo {

bool T110Hacker::ShouldUseBackgroundCameraHack() {
    return eng::Device::platform() == "Android" && eng::Device::model().find("T110") != std::string::npos;
}

}  // namespace tomo
