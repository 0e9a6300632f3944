#pragma once
// What the book may know about the device it runs on.
#include <string>

namespace eng {

class Device {
public:
    // "Linux", "Windows", "macOS", "Android", "iOS": the build's platform unless the engine was
    // given another identity (SetPlatform), as tests and the player's --platform do.
    static std::string platform();
    // The build's own platform, whatever identity the engine was given.
    static std::string buildPlatform();
    // Gives the current engine a platform identity (one of the names above; an empty name goes
    // back to the build's). Returns false, changing nothing, for an unknown name. The player
    // name that eng::SystemInfo keeps is the caller's to set (PlayerName).
    static bool SetPlatform(const std::string& name);
    // The player name of a platform ("IPhonePlayer" for "iOS", "Android", "LinuxPlayer",
    // "WindowsPlayer", "OSXPlayer"); "" for an unknown one.
    static std::string PlayerName(const std::string& platform);
    // The hardware model ("x86_64 PC" style), or "Unknown".
    static std::string model();
    // A stable identifier: read from the stored setting "DeviceUniqueIdentifier", made once
    // (32 lower-case hexadecimal digits from a random source) and saved when absent.
    static std::string identifier();
    static constexpr const char* kIdentifierKey = "DeviceUniqueIdentifier";
    // Development builds turn on developer keys and overlays (the engine's flag).
    static bool isDevelopmentBuild();
};

}  // namespace eng
