/*
 * Turns a hand-off URL into a sequence id and a list of texts, each paired with an entry of the
 * import table. The URL is cut to its payload, percent-decoded and split into fields; a failure
 * there, or too few fields, rejects it whole. After that each file is judged on its own, so a
 * refused one is listed with its reason while the others still go through.
 */
#include "lessons/sequences/SDPayload.h"

#include "engine/text/Strings.h"
#include "engine/text/Url.h"

namespace tomo::SDPayloadReader {
namespace {

template <class T>
std::optional<T> Fail(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

bool NamesADrive(std::string_view entry) {
    return entry.size() >= 2 && entry[1] == ':' &&
           ((entry[0] >= 'A' && entry[0] <= 'Z') || (entry[0] >= 'a' && entry[0] <= 'z'));
}

// The checks on the text itself, in the order their reasons are given.
struct EntryRule {
    const char* reason;
    bool (*breaks)(std::string_view);
};
// The first rule broken gives the reason, so the order matters: "C:/x" is reported as naming a
// drive, not as holding a separator.
const EntryRule kRules[] = {
    {"empty entry", [](std::string_view e) { return e.empty() || e.front() == '@'; }},
    {"names a drive", NamesADrive},
    {"holds a path separator", [](std::string_view e) { return e.find_first_of("/\\") != std::string_view::npos; }},
    {"climbs out of its folder", [](std::string_view e) { return e.find("..") != std::string_view::npos; }},
    {"holds a control character",
     [](std::string_view e) {
         // Reading the bytes as unsigned keeps UTF-8 bytes above 0x7F from turning negative where
         // char is signed and being taken for control characters.
         for (unsigned char c : e)
             if (c < 0x20 || c == 0x7F) return true;
         return false;
     }},
};

}  // namespace

std::string_view Payload(std::string_view url) {
    size_t start = url.find("://");
    if (start == std::string_view::npos || start + 3 == url.size()) return url;
    std::string_view rest = url.substr(start + 3);
    return rest.substr(0, rest.find("://"));
}

std::optional<std::vector<std::string>> Fields(std::string_view url, std::string* why) {
    if (url.size() > kMaxUrlBytes) return Fail<std::vector<std::string>>(why, "longer than " + std::to_string(kMaxUrlBytes) + " bytes");
    std::string reason;
    // Decoding comes before the split, so an encoded separator divides fields just as a plain one
    // does. The length cap applies to the URL before decoding.
    auto decoded = eng::url::PercentDecode(Payload(url), &reason);
    if (!decoded) return Fail<std::vector<std::string>>(why, reason);
    return eng::strings::Split(*decoded, kJoin);
}

// "a@b@c" gives "c"; fewer than three parts give an empty id.
std::string SequenceId(std::string_view field0) {
    auto parts = eng::strings::Split(field0, "@");
    return parts.size() >= 3 ? parts[2] : "";
}

// Either the import name or the stored name is accepted, but the folder must match as well. The
// result is the table's own row, so nothing from the URL's wording reaches the stored path.
std::optional<SDImportEntry> CheckEntry(std::string_view entry, const std::vector<SDImportEntry>& table,
                                        std::string* why) {
    for (const EntryRule& rule : kRules)
        if (rule.breaks(entry)) return Fail<SDImportEntry>(why, rule.reason);
    const SDImportEntry asked = SDImport::MakeEntry(entry);
    for (const SDImportEntry& e : table)
        if (asked.folder == e.folder && (asked.name == e.name || asked.name == e.storedName)) return e;
    return Fail<SDImportEntry>(why, "not one of the import entries");
}

std::optional<SDPayload> Read(std::string_view url, const std::vector<SDImportEntry>& table, std::string* why) {
    auto fields = Fields(url, why);
    if (!fields) return std::nullopt;
    if (fields->size() < kFields)
        return Fail<SDPayload>(why, std::to_string(fields->size()) + " fields, fewer than " + std::to_string(kFields));
    SDPayload payload;
    payload.sequenceId = SequenceId((*fields)[0]);
    // Field 0 holds the id; after it come pairs of entry and text, (1, 2), (3, 4) and so on. The
    // size check above keeps both indexes in range, and fields from kFields onward are ignored.
    for (size_t i = 1; i + 1 < kFields; i += 2) {
        const std::string& entry = (*fields)[i];
        std::string& text = (*fields)[i + 1];
        std::string reason;
        auto target = CheckEntry(entry, table, &reason);
        // The size is that of the decoded text. Clearing the target sends an oversized text down
        // the same path as an unknown entry.
        if (target && text.size() > SDImport::kMaxFileBytes)
            reason = "text longer than " + std::to_string(SDImport::kMaxFileBytes) + " bytes", target.reset();
        if (target)
            payload.files.push_back({*target, std::move(text)});
        else
            payload.refused.push_back({entry, reason});
    }
    return payload;
}

}  // namespace tomo::SDPayloadReader
