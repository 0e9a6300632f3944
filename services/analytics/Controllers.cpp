/*
 * Defines the default constructor of AnalyticsDataController, which leaves analyticsData null.
 */
#include "services/analytics/Controllers.h"

namespace tomo {

AnalyticsDataController::AnalyticsDataController() = default;

}  // namespace tomo
