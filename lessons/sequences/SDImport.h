#pragma once
// The didactic-sequence import table and the import folder: the files another app may leave for
// the book, where each is stored, and the copy of those files into the external content folder.
//
// The folder is outside content (any app writes it): only regular files that are not links are
// copied, each under a size cap, and only texts that are UTF-8; the stored path always comes from
// the table, never from the file's own name.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tomo {

struct SDImportEntry {
    std::string entry;       // the file's name in the import folder: name "@" folder
    std::string name;        // before "@"
    std::string folder;      // after "@"
    std::string storedName;  // the name with every "_ext" removed
    // persistent + "/ext/" + folder + "/" + storedName.
    std::filesystem::path StoredPath() const;
};

namespace SDImport {

// Cap of an imported file or a handed-off text.
inline constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
// Cap of the hook file (it holds one sequence id).
inline constexpr std::uintmax_t kMaxHookBytes = 4096;

// Splits "name@folder" at its first "@" (folder "" when there is none).
SDImportEntry MakeEntry(std::string_view entry);
// The three entries of the running book, in import order: the sequence list, the sequence
// track file and the sequence names.
std::vector<SDImportEntry> Entries();
// "SDHook" + the raw application name + ".txt".
std::string HookFileName();
// The folder other apps leave files in: "/sdcard/QorBooks/SDs/" on Android, nothing on iOS (the
// URL hand-off takes its place), the persistent data folder's parent elsewhere.
std::optional<std::filesystem::path> ImportFolder();

// Copies every entry present in the folder to its stored path and deletes the source. A source
// that is not a regular file, too big or not UTF-8 is logged with the reason and deleted, so it
// is not retried. Returns false when a file-system failure ended the import (the entries not yet
// handled wait for the next check); imported receives the entries copied.
bool ImportFiles(const std::filesystem::path& folder, std::vector<SDImportEntry>* imported = nullptr);

// When the entry is the sequence track file and its stored copy gives no tracks, logs a warning
// naming it (the other tracks stay as they were).
void WarnIfNoTracks(const SDImportEntry& entry);

// The hook file's trimmed text, when there is one; the file is then deleted. A hook that is
// there but does not read is kept for the next check (logged, none); one that is not a regular
// file, is oversized or is not UTF-8 is logged, deleted, and gives "".
std::optional<std::string> TakeHook(const std::filesystem::path& folder);

}  // namespace SDImport
}  // namespace tomo
