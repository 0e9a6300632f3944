#pragma once
// The reader of the URL by which another app hands a didactic sequence over (iOS): the payload
// after "://", percent-decoded, split at "&QORJOIN&" into field 0 (the sequence to open) and up
// to three pairs of file entry and file text.
//
// The URL is outside content (any link opens the scheme): a bad escape refuses the whole payload,
// a file entry is taken only when it names one of the import table's files, and each text is
// capped. Nothing here touches files; the hand-off writes what the reader accepted.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lessons/sequences/SDImport.h"

namespace tomo {

// One file of the payload that the hand-off may write: the table entry it names and its text.
struct SDPayloadFile {
    SDImportEntry target;
    std::string text;
};

// A refused file entry and why.
struct SDPayloadRefusal {
    std::string entry;
    std::string reason;
};

struct SDPayload {
    std::string sequenceId;  // the third "@" part of field 0; "" when none
    std::vector<SDPayloadFile> files;
    std::vector<SDPayloadRefusal> refused;
};

namespace SDPayloadReader {

inline const std::string kJoin = "&QORJOIN&";
// Fields read: field 0 and three pairs.
inline constexpr size_t kFields = 7;
// The longest URL read (three capped texts, each up to three times longer when escaped).
inline constexpr size_t kMaxUrlBytes = 3 * 3 * SDImport::kMaxFileBytes + 65536;

// The text after the first "://", up to a further "://"; the whole text when it has none or
// nothing follows it.
std::string_view Payload(std::string_view url);
// The decoded fields, or nullopt with the reason (a bad escape, not UTF-8, too long).
std::optional<std::vector<std::string>> Fields(std::string_view url, std::string* why = nullptr);
// The third "@" part of field 0, "" with fewer than three parts.
std::string SequenceId(std::string_view field0);
// The table entry a payload entry names ("name@folder", the name as in the import folder or
// as stored), or nullopt with the reason: empty, a path separator, "..", a drive, a folder
// outside the table, a name not in it.
std::optional<SDImportEntry> CheckEntry(std::string_view entry, const std::vector<SDImportEntry>& table,
                                        std::string* why = nullptr);
// The whole reading, or nullopt with the reason when nothing may be written (a bad payload,
// fewer than seven fields).
std::optional<SDPayload> Read(std::string_view url, const std::vector<SDImportEntry>& table,
                              std::string* why = nullptr);

}  // namespace SDPayloadReader
}  // namespace tomo
