#pragma once
// Date conversions and time units of the analytics records.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/text/Culture.h"

namespace tomo {

class Util {
public:
    static constexpr int64_t MilisecondsPerMin = 60000;
    static constexpr int64_t MilisecondsPerSeconds = 1000;
    static constexpr int64_t MinPerHour = 60;
    static constexpr const char* formatDate = "yyyy-MM-ddTHH:mm:ss.fff";

    // "dd/MM/yyyy" and a two-digit hour read as that moment in the record form; the current
    // moment (and a log line) when they do not read.
    static std::string ParseDate(const std::string& date, const std::string& hour);
    // "d/M/yyyy" (three decimal parts) at `hour` o'clock. Another number of parts logs and gives
    // today at that hour; a part that is not a number, or numbers that are no date, throw
    // std::invalid_argument.
    static eng::DateTime GetDate(const std::string& dateStr, int hour);
    // At most one hour.
    static bool UseTimeValid(int64_t useTimeTotal) { return useTimeTotal < 3600001; }
    static int64_t TransformMinInMiliSeconds(int64_t useTime) { return useTime * MilisecondsPerMin; }
    static int64_t TransformSecondsInMiliSeconds(int64_t useTimeSeconds) {
        return useTimeSeconds * MilisecondsPerSeconds;
    }
    // A moment in the record form.
    static std::string Format(const eng::DateTime& t);
};

}  // namespace tomo
