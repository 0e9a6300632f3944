/*
 * Converts day-first date texts into moments and into the invariant record form. ParseDate goes
 * from text to text through Format, while GetDate returns the moment itself. Both log a warning
 * and fall back to the present for input of the wrong shape, but GetDate throws once it has three
 * parts that make no date.
 */
#include "services/crypto/Util.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/text/Strings.h"

namespace tomo {

std::string Util::Format(const eng::DateTime& t) { return eng::Culture::Invariant().FormatDate(t, formatDate); }

std::string Util::ParseDate(const std::string& date, const std::string& hour) {
    const std::string joined = date + " " + hour + ":00";
    std::string why;
    if (auto t = eng::ParseDateExact(joined, "dd/MM/yyyy HH:mm", &why)) return Format(*t);
    eng::Log::Warning("Could not parse date (" + joined + "), using today as date. " + why);
    return Format(eng::DateTime::Now());
}

eng::DateTime Util::GetDate(const std::string& dateStr, int hour) {
    std::vector<std::string> parts = eng::strings::Split(dateStr, "/", false);
    if (parts.size() != 3) {
        eng::Log::Warning("Could not parse date (" + dateStr + "), using today as date. ");
        eng::DateTime today = eng::DateTime::Now();
        return {today.year, today.month, today.day, hour, 0, 0, 0};
    }
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::string& p = parts[static_cast<size_t>(i)];
        auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), numbers[i]);
        // The end check refuses trailing characters: "12a" throws although from_chars reads 12
        // from it.
        if (ec != std::errc() || end != p.data() + p.size() || p.empty())
            throw std::invalid_argument("not a decimal number in the date");
    }
    // The text is day first, the moment year first: "5/3/2024" at hour 7 gives {2024, 3, 5, 7, 0,
    // 0, 0}.
    eng::DateTime t{numbers[2], numbers[1], numbers[0], hour, 0, 0, 0};
    if (!t.IsValid()) throw std::invalid_argument("not a valid date");
    return t;
}

}  // namespace tomo
