// Date formatting by culture patterns and strict reading of fixed-width date texts.
#include <ctime>

#include "engine/text/Culture.h"

namespace eng {
namespace {

// The width is a minimum: 7 at width 2 gives "07", while 12 at width 1 stays "12".
std::string Pad(int v, size_t width) {
    std::string s = std::to_string(v);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

// Counts how often the character at `i` repeats from there on: in "dd/MM" at 0 it gives 2. The
// character itself is counted without a look, so `i` must lie inside the pattern.
size_t RunLength(std::string_view p, size_t i) {
    size_t n = 1;
    while (i + n < p.size() && p[i + n] == p[i]) ++n;
    return n;
}

// One pattern field of `n` repeated letters `ch`.
std::string Field(const Culture& c, const DateTime& t, char ch, size_t n) {
    switch (ch) {
        // One or two letters give the day of the month, three the short weekday name and four or
        // more the full one. The weekday is worked out from the date, as DateTime does not store
        // it.
        case 'd':
            if (n <= 2) return Pad(t.day, n);
            return n == 3 ? c.abbreviatedDayNames[static_cast<size_t>(t.DayOfWeek())] : c.dayNames[static_cast<size_t>(t.DayOfWeek())];
        case 'M':
            if (n <= 2) return Pad(t.month, n);
            // The month is used as an index without a check here, so it must be 1 to 12 for a name
            // to be read.
            return n == 3 ? c.abbreviatedMonthNames[static_cast<size_t>(t.month - 1)] : c.monthNames[static_cast<size_t>(t.month - 1)];
        // Two letters keep the last two digits, so 2026 gives "26". With three or more the whole
        // year is written and the count is only the least width.
        case 'y': return n <= 2 ? Pad(t.year % 100, n) : Pad(t.year, n);
        case 'H': return Pad(t.hour, std::min<size_t>(n, 2));
        // The 12-hour clock has no hour 0: both 0 and 12 show as 12, and 13 shows as 1.
        case 'h': return Pad(t.hour % 12 == 0 ? 12 : t.hour % 12, std::min<size_t>(n, 2));
        case 'm': return Pad(t.minute, std::min<size_t>(n, 2));
        case 's': return Pad(t.second, std::min<size_t>(n, 2));
        case 'f': {
            // The letters select leading digits of the fraction of a second, so the value is
            // padded to three first: 45 ms is "045", and "ff" shows "04". Beyond three letters
            // zeros are added.
            std::string ms = Pad(t.millisecond, 3);
            return n <= 3 ? ms.substr(0, n) : ms + std::string(n - 3, '0');
        }
        case 't': {
            // Hours 0 to 11 take the first designator. Cultures on a 24-hour clock may leave both
            // empty, and the field then adds nothing.
            const std::string& d = t.hour < 12 ? c.amDesignator : c.pmDesignator;
            return n == 1 ? d.substr(0, 1) : d;
        }
        default: return std::string(n, ch);
    }
}

// Walks the pattern once; each branch moves `i` past what it used. Quoted and escaped text is
// handled before the letters, so the "de" in "d 'de' MMMM" is copied and not read as a day field.
std::string Custom(const Culture& c, const DateTime& t, std::string_view p) {
    std::string out;
    for (size_t i = 0; i < p.size();) {
        char ch = p[i];
        if (ch == '\'' || ch == '"') {
            auto close = p.find(ch, i + 1);
            // An unclosed quote runs to the end of the pattern. `i` then lands one past the size,
            // which ends the loop.
            if (close == std::string_view::npos) close = p.size();
            out += p.substr(i + 1, close - i - 1);
            i = close + 1;
        } else if (ch == '\\' && i + 1 < p.size()) {
            out += p[i + 1];
            i += 2;
        } else if (std::string_view("dMyHhmsft").find(ch) != std::string_view::npos) {
            size_t n = RunLength(p, i);
            out += Field(c, t, ch, n);
            i += n;
        } else {
            out += ch;
            ++i;
        }
    }
    return out;
}

// Stores the reason only if the caller asked for one.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

// The month is tested before the day, whose upper limit depends on it. A leap second, 60, counts
// as invalid.
bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
           millisecond < 1000;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days for an unknown month means that no day can be valid in it, and it keeps the table
    // index in range.
    if (month < 1 || month > 12) return 0;
    // 2024 and 2000 are leap years, 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

int DateTime::DayOfWeek() const {
    // Sakamoto's method.
    static constexpr int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so that a leap day comes last in its year.
    // For 7 March 2026 the sum is 2026 + 506 - 20 + 5 + 2 + 7 = 2526, and 2526 % 7 = 6, a
    // Saturday.
    int y = month < 3 ? year - 1 : year;
    return (y + y / 4 - y / 100 + y / 400 + offsets[(month - 1) % 12] + day) % 7;
}

DateTime DateTime::Now() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    // The C library counts years from 1900 and months from 0. Nanoseconds are cut to whole
    // milliseconds, not rounded.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            static_cast<int>(ts.tv_nsec / 1000000)};
}

std::string Culture::FormatDate(const DateTime& t, std::string_view format) const {
    struct Standard {
        std::string_view name;
        std::string pattern;
    };
    // The patterns are held as strings, not views, because "g" and "G" are joined here and must
    // live until Custom has read them.
    const Standard standards[] = {
        {"d", shortDatePattern},
        {"D", longDatePattern},
        {"t", shortTimePattern},
        {"T", longTimePattern},
        {"g", shortDatePattern + " " + shortTimePattern},
        {"G", shortDatePattern + " " + longTimePattern},
    };
    // Only an exact one-letter match is a standard format, so "d" gives the short date while "dd"
    // goes on as a custom pattern for the day.
    for (const auto& s : standards)
        if (s.name == format) return Custom(*this, t, s.pattern);
    return Custom(*this, t, format);
}

std::optional<DateTime> ParseDateExact(std::string_view text, std::string_view pattern, std::string* error) {
    struct Slot {
        std::string_view letters;
        int DateTime::*field;
    };
    static const Slot slots[] = {{"dd", &DateTime::day},     {"MM", &DateTime::month},  {"yyyy", &DateTime::year},
                                 {"HH", &DateTime::hour},    {"mm", &DateTime::minute}, {"ss", &DateTime::second},
                                 {"fff", &DateTime::millisecond}};
    // Fields that the pattern does not name keep their defaults: "09:30" read with "HH:mm" gives 1
    // January of year 1 at 09:30.
    DateTime t;
    size_t at = 0;
    for (size_t i = 0; i < pattern.size();) {
        const Slot* slot = nullptr;
        // The run must be exactly as long as the slot's letters. A lone "d" fits no slot and has
        // to appear in the text as that letter.
        for (const auto& s : slots)
            if (pattern.substr(i, s.letters.size()) == s.letters && RunLength(pattern, i) == s.letters.size()) slot = &s;
        // Quotes and backslashes have no special meaning here, unlike in formatting; they are
        // compared like other literals.
        if (!slot) {
            if (at >= text.size() || text[at] != pattern[i]) {
                Fail(error, "expected \"" + std::string(1, pattern[i]) + "\" at position " + std::to_string(at));
                return std::nullopt;
            }
            ++at;
            ++i;
            continue;
        }
        size_t width = slot->letters.size();
        int value = 0;
        for (size_t k = 0; k < width; ++k) {
            // Past the end of the text a zero byte stands in, which is no digit, so text that is
            // too short fails through the same check.
            char ch = at + k < text.size() ? text[at + k] : '\0';
            if (ch < '0' || ch > '9') {
                Fail(error, "expected " + std::to_string(width) + " digits for \"" + std::string(slot->letters) +
                                "\" at position " + std::to_string(at));
                return std::nullopt;
            }
            value = value * 10 + (ch - '0');
        }
        t.*(slot->field) = value;
        at += width;
        i += width;
    }
    // The pattern is used up, so leftover text means that it did not match.
    if (at != text.size()) {
        Fail(error, "unexpected text after position " + std::to_string(at));
        return std::nullopt;
    }
    // Digits alone can still give a date that does not exist, such as 31/02/2026.
    if (!t.IsValid()) {
        Fail(error, "not a valid date or time");
        return std::nullopt;
    }
    return t;
}

}  // namespace eng
