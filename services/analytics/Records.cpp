/*
 * Builds the usage records and collects the facts about the device that go with them. The record
 * constructors take their strings by value and move them into the fields, so a caller that passes
 * a temporary pays for no extra copy. Each history type has two long constructors, one that sets
 * userId and one that sets productKey; the identity left out keeps its default.
 */
#include "services/analytics/Records.h"

#include <thread>

#include "engine/device/Device.h"
#include "engine/scene3d/cameras/Screen.h"
#include "services/crypto/AnalyticsHelper.h"

namespace tomo {


// In each initializer the name inside the parentheses is the parameter, which hides the field.
// After the move the parameter must not be read again.
ActionHistory::ActionHistory(std::string application, std::string productKey, std::string path, int64_t useTime,
                             std::string date, std::string navigationTrail)
    : application(std::move(application)), productKey(std::move(productKey)), path(std::move(path)),
      useTime(useTime), date(std::move(date)), navigationTrail(std::move(navigationTrail)) {}

ActionHistory::ActionHistory(int64_t userId, std::string application, std::string path, int64_t useTime,
                             std::string date, std::string navigationTrail)
    : userId(userId), application(std::move(application)), path(std::move(path)), useTime(useTime),
      date(std::move(date)), navigationTrail(std::move(navigationTrail)) {}

// Takes productKey before application, the reverse of the matching ActionHistory constructor. Both
// are strings, so swapped arguments still compile.
ToolHistory::ToolHistory(std::string productKey, std::string application, std::string path, int64_t useTime,
                         int32_t quantityUsed, std::string lastUsed, std::string tool)
    : application(std::move(application)), productKey(std::move(productKey)), path(std::move(path)),
      useTime(useTime), quantityUsed(quantityUsed), lastUsed(std::move(lastUsed)), tool(std::move(tool)) {}

ToolHistory::ToolHistory(int64_t userId, std::string application, std::string path, int64_t useTime,
                         int32_t quantityUsed, std::string lastUsed, std::string tool)
    : userId(userId), application(std::move(application)), path(std::move(path)), useTime(useTime),
      quantityUsed(quantityUsed), lastUsed(std::move(lastUsed)), tool(std::move(tool)) {}

// The second argument tells the two constructors apart: a number is an applicationId and selects
// this one, a string is a productKey and selects the other.
EventHistory::EventHistory(int64_t userId, int64_t applicationId, std::string path, int64_t useTime,
                           int64_t quantityUsed, std::string date, std::string param)
    : userId(userId), applicationId(applicationId), path(std::move(path)), useTime(useTime),
      quantityUsed(quantityUsed), date(std::move(date)), param(std::move(param)) {}

EventHistory::EventHistory(int64_t applicationId, std::string productKey, std::string path, int64_t useTime,
                           int64_t quantityUsed, std::string date, std::string param)
    : applicationId(applicationId), productKey(std::move(productKey)), path(std::move(path)), useTime(useTime),
      quantityUsed(quantityUsed), date(std::move(date)), param(std::move(param)) {}

User::User(std::string name, std::string email, std::string birthDate)
    : name(std::move(name)), email(std::move(email)), birthDate(std::move(birthDate)) {}

// Facts with no source here get the fixed text "Unknown" or "0", and numbers are written as text
// because the fields of Device are strings.
Device MakeDevice() {
    Device d;
    d.platform = eng::Device::platform();
    d.name = eng::Device::model();
    d.model = eng::Device::model();
    d.operatingSystem = eng::Device::buildPlatform();
    d.processorType = "Unknown";
    d.graphicsDevice = "Unknown";
    d.systemMemory = "0";
    d.graphicsMemory = "0";
    d.resolution = std::to_string(eng::Screen::width()) + "x" + std::to_string(eng::Screen::height());
    d.fullscreen = eng::Screen::fullScreen() ? "true" : "false";
    d.graphicsVersion = "Unknown";
    // The comparison is exact, so a platform text other than these two gives "Desktop".
    d.deviceType = d.platform == "Android" || d.platform == "iOS" ? "Handheld" : "Desktop";
    // The standard library returns 0 when it cannot tell the count, so "0" is possible here.
    d.processorCount = std::to_string(std::thread::hardware_concurrency());
    d.maxTextureSize = "0";
    d.ip = AnalyticsHelper::GetUniqueDeviceID();
    return d;
}

}  // namespace tomo
