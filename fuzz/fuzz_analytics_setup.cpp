// The analytics set-up resource: any text finds this app's element, finds none or is refused as
// not XML, without a crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "services/QorGoogleAnalyticsHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)tomo::QorGoogleAnalyticsHandler::FindAppSetup(text, "SampleBook");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
