#pragma once
// The test for devices whose main camera needs a separate background camera to clear the screen.
namespace tomo {

class T110Hacker {
public:
    // True on Android when the device model contains "T110".
    static bool ShouldUseBackgroundCameraHack();
};

}  // namespace tomo
