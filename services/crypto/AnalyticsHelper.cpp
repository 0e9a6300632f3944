/*
 * Passes on the engine's device identifier unchanged.
 */
#include "services/crypto/AnalyticsHelper.h"

#include "engine/device/Device.h"

namespace tomo {

std::string AnalyticsHelper::GetUniqueDeviceID() { return eng::Device::identifier(); }

}  // namespace tomo
