#pragma once
// What the book may know about the device it runs on.
#include <string>

namespace eng {

class Device {
public:
    // "Linux", "Windows", "macOS", "Android", "iOS".
    static std::string platform();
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
