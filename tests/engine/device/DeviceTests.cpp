/*
 * Checks the device identifier, the platform identity and the development-build flag through the
 * static Device interface. The identifier is backed by Prefs, the flag is set through Application,
 * and a chosen platform name lasts only as long as the engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/io/Prefs.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

class DeviceTest : public test::EngineTest {};

TEST_F(DeviceTest, IdentifierIsMadeOnceAndStored) {
    // Removing the key first forces a new identifier to be made instead of an earlier one being
    // read.
    Prefs::DeleteKey(Device::kIdentifierKey);
    std::string id = Device::identifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Device::identifier(), id);
    EXPECT_EQ(Prefs::GetString(Device::kIdentifierKey), id);
    Prefs::Reload();
    EXPECT_EQ(Device::identifier(), id);  // survives a reload from the saved file
    Prefs::SetString(Device::kIdentifierKey, "given-by-setting");
    // A stored value is returned as it is, even when it is not 32 hex digits.
    EXPECT_EQ(Device::identifier(), "given-by-setting");
}

TEST_F(DeviceTest, PlatformModelAndBuildFlag) {
    EXPECT_EQ(Device::platform(), "Linux");
    EXPECT_FALSE(Device::model().empty());
    Application::SetDevelopmentBuild(true);
    EXPECT_TRUE(Device::isDevelopmentBuild());
    Application::SetDevelopmentBuild(false);
    EXPECT_FALSE(Device::isDevelopmentBuild());
}

TEST_F(DeviceTest, APlatformIdentityIsTheEnginesAndOnlyKnownNamesAreTaken) {
    EXPECT_TRUE(Device::SetPlatform("iOS"));
    EXPECT_EQ(Device::platform(), "iOS");
    EXPECT_EQ(Device::buildPlatform(), "Linux");
    // Names are matched by exact case, and a refused name leaves the earlier choice in place, as
    // the check on "iOS" below shows.
    EXPECT_FALSE(Device::SetPlatform("ios"));
    EXPECT_FALSE(Device::SetPlatform("../x"));
    EXPECT_EQ(Device::platform(), "iOS");
    EXPECT_EQ(Device::PlayerName("iOS"), "IPhonePlayer");
    EXPECT_EQ(Device::PlayerName("Android"), "Android");
    EXPECT_EQ(Device::PlayerName("Plan9"), "");
    NewEngine();
    EXPECT_EQ(Device::platform(), "Linux");  // a new engine starts with the build's
    Device::SetPlatform("Android");
    // An empty name is accepted and means going back to the build's own platform.
    EXPECT_TRUE(Device::SetPlatform(""));
    EXPECT_EQ(Device::platform(), "Linux");
}

}  // namespace
}  // namespace eng
