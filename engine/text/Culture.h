#pragma once
// Cultures for showing numbers and dates: en, pt-BR, es and pt-PT (and the invariant one).
// Parsing numbers from content is always invariant ("2.5" reads the same everywhere).
//
//   eng::Culture::Get("pt-BR").Format(1234.5, "N2")   -> "1.234,50"
//   eng::FormatNumber(7, "00")                         -> "07"
//   eng::Culture::Get("en").FormatDate(t, "d")         -> "3/7/2026"
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    bool operator==(const DateTime&) const = default;

    bool IsValid() const;
    static int DaysInMonth(int year, int month);
    static DateTime Now();  // local time
    int DayOfWeek() const;  // 0 = Sunday
};

class Culture {
public:
    std::string name;              // "pt-BR"; empty for the invariant culture
    std::string decimalSeparator;
    std::string groupSeparator;
    std::string shortDatePattern;  // "dd/MM/yyyy"
    std::string longDatePattern;
    std::string shortTimePattern;  // "HH:mm"
    std::string longTimePattern;
    std::string amDesignator, pmDesignator;
    std::array<std::string, 12> monthNames;
    std::array<std::string, 12> abbreviatedMonthNames;
    std::array<std::string, 7> dayNames;  // from Sunday
    std::array<std::string, 7> abbreviatedDayNames;

    // "en", "en-US", "pt-BR", "pt", "es", "es-ES", "pt-PT"; unknown names give the invariant.
    static const Culture& Get(std::string_view name);
    static const Culture& Invariant();
    static bool Has(std::string_view name);

    // Numbers: standard formats "F2", "N0", "D3", "P1", "G" and custom ones of "0", "#",
    // ".", "," and literal text ("00", "0.0#", "#,##0.00"). An unknown format gives "G".
    std::string Format(double value, std::string_view format = "G") const;
    // Dates: standard "d" (short date), "D", "t", "T", "g" (short date and time), "G", or a
    // custom pattern of d, dd, ddd, dddd, M, MM, MMM, MMMM, yy, yyyy, H, HH, h, hh, m, mm, s,
    // ss, f..fff, tt, quoted 'text' and other literal characters.
    std::string FormatDate(const DateTime& t, std::string_view format = "g") const;
};

std::string FormatNumber(double value, std::string_view format);  // invariant culture
// The shortest invariant text that reads back as the same float, laid out as "G" does:
// 0.3f -> "0.3" (not the double's "0.30000001192092896"), 5 -> "5", -2.5 -> "-2.5".
std::string FormatFloat(float value);

// Invariant number parsing: optional sign, digits, "." decimals, optional exponent; white
// space around is allowed, nothing else.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

// Reads a date exactly in a custom pattern of fixed-width fields (dd, MM, yyyy, HH, mm, ss,
// fff) and literal characters, e.g. "dd/MM/yyyy HH:mm". Nullopt, with the reason in `error`,
// when the text does not match or the date does not exist.
std::optional<DateTime> ParseDateExact(std::string_view text, std::string_view pattern, std::string* error = nullptr);

}  // namespace eng
