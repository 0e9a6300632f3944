/*
 * Prepares an empty resources folder below the fixture's data path, looks up the main camera and
 * offers a rect comparison with a tolerance. Tests first choose the screen, device or application
 * name, then change a viewport and compare the result.
 */
#pragma once
// The camera fixture with a resources folder of its own (for the application's name) and helpers
// for the device the book runs on.
#include <filesystem>
#include <string>

#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/scene3d/cameras/Screen.h"
#include "shell/GlobalSettings.h"
#include "tests/camera/CameraFixture.h"

namespace tomo::test {

class ViewportTest : public CameraTest {
protected:
    ViewportTest() {
        std::filesystem::create_directories(data.path() / "resources");
        eng::Resources::SetRoot(data.path() / "resources");
        mainCamera = camObject->GetComponent<eng::Camera>();
    }
    void AppName(const std::string& name) {
        eng::Files::WriteText(data.path() / "resources/Config/AppConfig.txt", name);
        eng::Resources::SetRoot(data.path() / "resources");
        // Reset comes last, once the file is written and the root is set, so that settings read
        // earlier do not hide the new name.
        GlobalSettings::Reset();
    }
    static void Device(const std::string& platform, const std::string& model) {
        // Both functions return references to shared values, so an assignment holds beyond this
        // call.
        eng::SystemInfo::platform() = platform;
        eng::SystemInfo::deviceModel() = model;
    }
    // On a screen 1920 px wide the default tolerance is about 0.2 px.
    static void ExpectRect(eng::Rect got, eng::Rect want, float eps = 1e-4f) {
        EXPECT_NEAR(got.x, want.x, eps);
        EXPECT_NEAR(got.y, want.y, eps);
        EXPECT_NEAR(got.width, want.width, eps);
        EXPECT_NEAR(got.height, want.height, eps);
    }
    eng::Camera* mainCamera = nullptr;
};

}  // namespace tomo::test
