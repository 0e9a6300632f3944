#pragma once
// The usage records of the analytics data layer and the payload of an upload.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/types/Type.h"

namespace tomo {

// The tool a usage record names.
enum class ToolType { FreeAnnotation = 0, TextAnnotation = 1, SaveScene = 2, LoadScene = 3 };
TOMO_ENUM(ToolType, FreeAnnotation, TextAnnotation, SaveScene, LoadScene)

// The name of a named enumeration's value ("" for a value without one), as records write it.
template <class E>
std::string EnumValueName(E value) {
    for (const auto& e : TomoEnumEntries(static_cast<E*>(nullptr)))
        if (e.value == static_cast<int>(value)) return std::string(e.name);
    return {};
}

// One step use.
struct ActionHistory {
    int64_t userId = 0;
    std::string application;
    std::string productKey;
    std::string path;      // scene id "/" step id
    int64_t useTime = 0;   // milliseconds
    std::string date;      // opening hour, "yyyy-MM-ddTHH:mm:ss.fff"
    std::string navigationTrail;
    std::string track;

    ActionHistory() = default;
    ActionHistory(std::string application, std::string productKey, std::string path, int64_t useTime, std::string date,
                  std::string navigationTrail);
    ActionHistory(int64_t userId, std::string application, std::string path, int64_t useTime, std::string date,
                  std::string navigationTrail);
};

// One tool use.
struct ToolHistory {
    int64_t userId = 0;
    std::string application;
    std::string productKey;
    std::string path;
    int64_t useTime = 0;
    int32_t quantityUsed = 0;
    std::string lastUsed;
    std::string tool;

    ToolHistory() = default;
    ToolHistory(std::string productKey, std::string application, std::string path, int64_t useTime,
                int32_t quantityUsed, std::string lastUsed, std::string tool);
    ToolHistory(int64_t userId, std::string application, std::string path, int64_t useTime, int32_t quantityUsed,
                std::string lastUsed, std::string tool);
};

// One named event.
struct EventHistory {
    int64_t userId = 0;
    int64_t applicationId = 0;
    std::string productKey;
    std::string path;
    int64_t useTime = 0;
    int64_t quantityUsed = 0;
    std::string date;
    std::string param;

    EventHistory() = default;
    EventHistory(int64_t userId, int64_t applicationId, std::string path, int64_t useTime, int64_t quantityUsed,
                 std::string date, std::string param);
    EventHistory(int64_t applicationId, std::string productKey, std::string path, int64_t useTime,
                 int64_t quantityUsed, std::string date, std::string param);
};

// A registered user.
struct User {
    std::string name, lastName, email, phone, birthDate, city, state, typeUserApp, typeUse;

    User() = default;
    User(std::string name, std::string email, std::string birthDate);
};

// Facts of the device, filled from the device information by MakeDevice().
struct Device {
    std::string ip, platform, name, model, operatingSystem, processorType, graphicsDevice, systemMemory,
        graphicsMemory, resolution, fullscreen, graphicsVersion, deviceType, processorCount, maxTextureSize;
};
Device MakeDevice();

struct AuthKey {
    int64_t id = 0;
    std::string key;
    AuthKey(int64_t id, std::string key) : id(id), key(std::move(key)) {}
};

// The payload of an upload.
struct AnalyticsData {
    std::vector<ActionHistory> actionHistoryList;
    std::vector<ToolHistory> toolHistoryList;
    std::vector<EventHistory> eventHistoryList;
    Device device;
    User user;
};

}  // namespace tomo
