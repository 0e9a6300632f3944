/*
 * Answers questions about the device: platform, model, a lasting identifier and the development
 * flag. The platform is the per-engine override if SetPlatform stored one, otherwise the one fixed
 * at compile time. The identifier lives in Prefs and is created on the first request.
 */
#include "engine/device/Device.h"

#include <fstream>
#include <random>
#include <sys/utsname.h>

#include "engine/core/Engine.h"
#include "engine/io/Prefs.h"

namespace eng {
namespace {

// A file that cannot be opened gives "", because getline then leaves the line empty; model relies
// on this to fall back.
std::string FirstLine(const char* file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
    return line;
}

// The platform identity given to the engine, "" for the build's own.
struct PlatformIdentity {
    std::string name;
};

struct PlatformName {
    const char* platform;
    const char* player;
};
// SetPlatform accepts just the names in the first column, by looking them up through PlayerName,
// so a new platform needs a row here.
constexpr PlatformName kPlatforms[] = {{"Linux", "LinuxPlayer"},     {"Windows", "WindowsPlayer"},
                                       {"macOS", "OSXPlayer"},       {"Android", "Android"},
                                       {"iOS", "IPhonePlayer"}};

std::string NewIdentifier() {
    std::random_device rd;
    const char* digits = "0123456789abcdef";
    std::string id;
    // Each digit carries 4 bits, so 32 of them make a 128-bit identifier.
    for (int i = 0; i < 32; ++i) id += digits[rd() % 16];
    return id;
}

}  // namespace

std::string Device::platform() {
    const std::string& given = Subsystem<PlatformIdentity>().name;
    return given.empty() ? buildPlatform() : given;
}

bool Device::SetPlatform(const std::string& name) {
    // The empty name must skip the lookup: PlayerName gives "" for it too, yet here it means going
    // back to the build's platform.
    if (!name.empty() && PlayerName(name).empty()) return false;
    Subsystem<PlatformIdentity>().name = name;
    return true;
}

std::string Device::PlayerName(const std::string& platform) {
    for (const auto& p : kPlatforms)
        if (platform == p.platform) return p.player;
    return "";
}

std::string Device::buildPlatform() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

std::string Device::model() {
    // Linux shows the machine's product name here. Where the file is absent or blank, the
    // processor type from uname is used, as in "x86_64 PC".
    std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!product.empty()) return product;
    utsname u{};
    if (uname(&u) == 0) return std::string(u.machine) + " PC";
    return "Unknown";
}

std::string Device::identifier() {
    std::string id = Prefs::GetString(kIdentifierKey);
    if (!id.empty()) return id;
    id = NewIdentifier();
    Prefs::SetString(kIdentifierKey, id);
    // Saved at once, so that the next run finds the same identifier instead of making another.
    Prefs::Save();
    return id;
}

bool Device::isDevelopmentBuild() { return Application::isDevelopmentBuild(); }

}  // namespace eng
