/*
 * Keeps a fixed table of cultures and looks entries up by name. A lookup folds the name's case and
 * underscores, scans a short alias list and uses the index found there to pick an entry from a
 * vector built on first use. A name that fits no alias gives entry 0, the invariant culture.
 * Callers receive references into that one vector, which is not changed once built, so they can
 * keep them without owning anything.
 */
#include "engine/text/Culture.h"

#include <algorithm>
#include <vector>

#include "engine/text/Ascii.h"

namespace eng {
namespace {

// Month tables are indexed by month minus one and day tables by weekday with Sunday as 0, so the
// order of the entries matters as much as their text.
const std::array<std::string, 12> kEnMonths = {"January", "February", "March", "April", "May", "June", "July",
                                               "August", "September", "October", "November", "December"};
const std::array<std::string, 12> kEnMonthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<std::string, 7> kEnDays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const std::array<std::string, 7> kEnDaysShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The Portuguese tables serve both pt-BR and pt-PT, so an edit here shows in both. The text is
// UTF-8, where "março" takes six bytes for its five letters.
const std::array<std::string, 12> kPtMonths = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                                               "agosto", "setembro", "outubro", "novembro", "dezembro"};
const std::array<std::string, 12> kPtMonthsShort = {"jan", "fev", "mar", "abr", "mai", "jun",
                                                    "jul", "ago", "set", "out", "nov", "dez"};
const std::array<std::string, 7> kPtDays = {"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                                            "quinta-feira", "sexta-feira", "sábado"};
const std::array<std::string, 7> kPtDaysShort = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};

const std::array<std::string, 12> kEsMonths = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                               "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
const std::array<std::string, 12> kEsMonthsShort = {"ene", "feb", "mar", "abr", "may", "jun",
                                                    "jul", "ago", "sep", "oct", "nov", "dic"};
const std::array<std::string, 7> kEsDays = {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};
const std::array<std::string, 7> kEsDaysShort = {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"};

// The nine leading strings share one type, so two swapped arguments still compile and show only in
// the formatted text. The name arrays are copied, which gives each culture its own set.
Culture Make(std::string name, std::string decimal, std::string group, std::string shortDate, std::string longDate,
             std::string shortTime, std::string longTime, std::string am, std::string pm,
             const std::array<std::string, 12>& months, const std::array<std::string, 12>& monthsShort,
             const std::array<std::string, 7>& days, const std::array<std::string, 7>& daysShort) {
    Culture c;
    c.name = std::move(name);
    c.decimalSeparator = std::move(decimal);
    c.groupSeparator = std::move(group);
    c.shortDatePattern = std::move(shortDate);
    c.longDatePattern = std::move(longDate);
    c.shortTimePattern = std::move(shortTime);
    c.longTimePattern = std::move(longTime);
    c.amDesignator = std::move(am);
    c.pmDesignator = std::move(pm);
    c.monthNames = months;
    c.abbreviatedMonthNames = monthsShort;
    c.dayNames = days;
    c.abbreviatedDayNames = daysShort;
    return c;
}

// Ties one accepted spelling to a position in the vector that All() returns.
struct Alias {
    std::string_view name;
    size_t index;
};

// Built once, on the first call. kAliases and Invariant() refer to entries by position, so a new
// culture goes at the end, or the indices must be changed with it.
const std::vector<Culture>& All() {
    static const std::vector<Culture> all = {
        Make("", ".", ",", "MM/dd/yyyy", "dddd, dd MMMM yyyy", "HH:mm", "HH:mm:ss", "AM", "PM", kEnMonths,
             kEnMonthsShort, kEnDays, kEnDaysShort),
        Make("en", ".", ",", "M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt", "AM", "PM", kEnMonths,
             kEnMonthsShort, kEnDays, kEnDaysShort),
        Make("pt-BR", ",", ".", "dd/MM/yyyy", "dddd, d 'de' MMMM 'de' yyyy", "HH:mm", "HH:mm:ss", "", "", kPtMonths,
             kPtMonthsShort, kPtDays, kPtDaysShort),
        Make("es", ",", ".", "dd/MM/yyyy", "dddd, d 'de' MMMM 'de' yyyy", "H:mm", "H:mm:ss", "a. m.", "p. m.",
             kEsMonths, kEsMonthsShort, kEsDays, kEsDaysShort),
        // Portugal groups thousands with a no-break space.
        Make("pt-PT", ",", "\xC2\xA0", "dd/MM/yyyy", "dddd, d 'de' MMMM 'de' yyyy", "HH:mm", "HH:mm:ss", "", "",
             kPtMonths, kPtMonthsShort, kPtDays, kPtDaysShort),
    };
    return all;
}

// Several names may share an entry: "pt" and "pt-BR" both give index 2. There is no fallback from
// a region to its language, so "en-GB" finds nothing here and ends up as the invariant culture.
constexpr Alias kAliases[] = {{"en", 1}, {"en-US", 1}, {"pt-BR", 2}, {"pt", 2}, {"es", 3}, {"es-ES", 3}, {"pt-PT", 4}};

// Makes "PT_br" and "pt-BR" both "pt-br", so case and the choice of separator do not matter in a
// lookup.
std::string Lower(std::string_view s) {
    std::string out = strings::AsciiLower(s);
    std::replace(out.begin(), out.end(), '_', '-');
    return out;
}

// Both sides of the comparison go through Lower, so the aliases can keep their usual spelling.
// Null means that no alias fits.
const Culture* Find(std::string_view name) {
    std::string wanted = Lower(name);
    for (const auto& a : kAliases)
        if (Lower(a.name) == wanted) return &All()[a.index];
    return nullptr;
}

}  // namespace

const Culture& Culture::Get(std::string_view name) {
    const Culture* c = Find(name);
    return c ? *c : Invariant();
}

const Culture& Culture::Invariant() { return All()[0]; }
// An empty name gives false, as it is not among the aliases, although Get("") still returns the
// invariant culture.
bool Culture::Has(std::string_view name) { return Find(name) != nullptr; }

std::string FormatNumber(double value, std::string_view format) { return Culture::Invariant().Format(value, format); }

}  // namespace eng
