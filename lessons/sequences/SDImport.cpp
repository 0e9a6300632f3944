/*
 * Copies the files left in the import folder into the external content folder and takes the
 * sequence id from the hook file. A fixed table built from the application name decides which
 * files are looked for and where each is stored. Failures split in two: a read or write error
 * keeps the source for the next check, while content that breaks a rule is deleted with a logged
 * reason. The hook follows the same split for reading.
 */
#include "lessons/sequences/SDImport.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/text/Strings.h"
#include "engine/text/Utf8.h"
#include "lessons/TrackFile.h"
#include "shell/GlobalSettings.h"
#include "shell/files/FileHandler.h"

namespace tomo {

std::filesystem::path SDImportEntry::StoredPath() const { return FileHandler::externalPath() / folder / storedName; }

namespace SDImport {
namespace {

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Deletes a source that was refused, logging why.
void Refuse(const std::filesystem::path& source, const std::string& entry, const std::string& why) {
    eng::Log::Warning("Refused the import of " + entry + ": " + why);
    eng::Files::Delete(source);
}

}  // namespace

// For example "SDs_Book_ext.txt@SDs" gives the name "SDs_Book_ext.txt", the folder "SDs" and the
// stored name "SDs_Book.txt". Without an "@" the whole text is the name.
SDImportEntry MakeEntry(std::string_view entry) {
    SDImportEntry e;
    e.entry = std::string(entry);
    size_t at = entry.find('@');
    e.name = std::string(entry.substr(0, at));
    e.folder = at == std::string_view::npos ? "" : std::string(entry.substr(at + 1));
    e.storedName = eng::strings::ReplaceAll(e.name, "_ext", "");
    return e;
}

std::vector<SDImportEntry> Entries() {
    const std::string& app = GlobalSettings::rawAppName();
    return {MakeEntry("SDList_" + app + "_ext.txt@SDs"), MakeEntry("SDs_" + app + "_ext.txt@SDs"),
            MakeEntry("SDNames_" + app + "_ext.xml@Translation")};
}

std::string HookFileName() { return "SDHook" + GlobalSettings::rawAppName() + ".txt"; }

std::optional<std::filesystem::path> ImportFolder() {
    const std::string platform = eng::Device::platform();
    if (platform == "iOS") return std::nullopt;
    if (platform == "Android") return std::filesystem::path("/sdcard/QorBooks/SDs/");
    std::error_code ec;
    std::filesystem::path persistent = std::filesystem::absolute(eng::Paths::persistentDataPath(), ec);
    if (ec) persistent = eng::Paths::persistentDataPath();
    // Joining the empty path adds a trailing separator: "/data/book" gives "/data/". Normalising
    // first resolves any ".." so that the parent is taken from the real last folder.
    return persistent.lexically_normal().parent_path() / "";
}

bool ImportFiles(const std::filesystem::path& folder, std::vector<SDImportEntry>* imported) {
    for (const SDImportEntry& e : Entries()) {
        const std::filesystem::path source = folder / e.entry;
        std::error_code ec;
        // The status is that of the link itself, not its target, so a link that points nowhere
        // still counts as present and goes on to be refused and deleted instead of being skipped.
        if (!std::filesystem::exists(std::filesystem::symlink_status(source, ec))) continue;
        std::string why;
        auto bytes = eng::Files::ReadRegularFileNoFollow(source, kMaxFileBytes, &why);
        if (!bytes) {
            // This exact text from the reader separates a failure worth retrying from a refusal; a
            // different spelling here would delete files that were merely unreadable for the
            // moment.
            if (why == "unreadable") {
                eng::Log::Warning("Could not read " + source.string() + ": the import waits for the next check");
                return false;
            }
            Refuse(source, e.entry, why);
            continue;
        }
        std::string text = AsText(*bytes);
        if (!eng::utf8::IsValid(text)) {
            Refuse(source, e.entry, "not UTF-8 text");
            continue;
        }
        std::error_code write;
        if (!eng::Files::WriteText(e.StoredPath(), text, write)) {
            eng::Log::Warning("Could not store " + e.entry + " (" + write.message() +
                              "): the import waits for the next check");
            return false;
        }
        // The source goes only after the stored copy is written, so a failed write loses nothing.
        // Entries copied before a later failure stay copied and stay in the list.
        eng::Files::Delete(source);
        eng::Log::Info("Imported " + e.entry + " as " + e.folder + "/" + e.storedName);
        if (imported) imported->push_back(e);
    }
    return true;
}

void WarnIfNoTracks(const SDImportEntry& entry) {
    // The prefix picks out the track file: the other two stored names begin with "SDList_" and
    // "SDNames_".
    if (!entry.storedName.starts_with("SDs_")) return;
    // The file is parsed into local tables that are dropped on return, so this check does not fill
    // the track manager's own.
    TrackTable tracks;
    IdentationIndexor indexor;
    const int version = TrackFile::Read(FileHandler::ReadFile(entry.StoredPath()), tracks, indexor);
    if (version < 0)
        eng::Log::Warning("The file " + entry.entry + " has version " + std::to_string(version) + ": its tracks are ignored");
    else if (tracks.empty())
        eng::Log::Warning("The file " + entry.entry + " gives no tracks");
}

std::optional<std::string> TakeHook(const std::filesystem::path& folder) {
    const std::filesystem::path hook = folder / HookFileName();
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(hook, ec))) return std::nullopt;
    std::string why;
    auto bytes = eng::Files::ReadRegularFileNoFollow(hook, kMaxHookBytes, &why);
    if (!bytes && why == "unreadable") {
        eng::Log::Warning("Could not read " + hook.string() + ": the hook waits for the next check");
        return std::nullopt;
    }
    // Deleting before the text is checked makes a hook work once: a refused one is not met again
    // at the next check. From here on the result is a string, empty for a refusal, while no value
    // means that no hook was taken.
    eng::Files::Delete(hook);
    if (!bytes) {
        eng::Log::Warning("Refused the hook file " + HookFileName() + ": " + why);
        return "";
    }
    std::string text = AsText(*bytes);
    if (!eng::utf8::IsValid(text)) {
        eng::Log::Warning("Refused the hook file " + HookFileName() + ": not UTF-8 text");
        return "";
    }
    return eng::strings::Trim(text);
}

}  // namespace SDImport
}  // namespace tomo
