/*
 * Carries out the hand-off kept in the preference: SDPayloadReader checks the URL against the
 * import table, WriteFiles stores what was accepted, and SDLoader is asked for the sequence.
 * Creation and regained focus both lead to the same static call, and the cleared preference keeps
 * a finished hand-off from running twice.
 */
#include "lessons/sequences/iOS_URLSchemeLoader.h"

#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/device/Device.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/text/Strings.h"
#include "lessons/TrackManager.h"
#include "lessons/sequences/SDLoader.h"
#include "lessons/sequences/SDPayload.h"

namespace tomo {

TOMO_REGISTER(iOS_URLSchemeLoader, eng::Behaviour)

namespace {

// Writes the accepted files; true when a track file was among them.
bool WriteFiles(const SDPayload& payload) {
    bool tracks = false;
    for (const SDPayloadRefusal& r : payload.refused)
        eng::Log::Warning("Refused the hand-off entry \"" + r.entry + "\": " + r.reason);
    for (const SDPayloadFile& f : payload.files) {
        std::error_code error;
        // A failed write is logged and skipped, so the remaining files are still written.
        if (!eng::Files::WriteText(f.target.StoredPath(), f.text, error)) {
            eng::Log::Warning("Could not write " + f.target.folder + "/" + f.target.storedName + ": " + error.message());
            continue;
        }
        eng::Log::Info("Handed off " + f.target.folder + "/" + f.target.storedName);
        SDImport::WarnIfNoTracks(f.target);
        // Only stored names beginning with "SDs_" count as track files and cause the tracks to be
        // set up again.
        tracks = tracks || f.target.storedName.starts_with("SDs_");
    }
    return tracks;
}

}  // namespace

void iOS_URLSchemeLoader::ParseURLSchemeArgs(bool executeSDHook) {
    if (eng::Device::platform() != "iOS") return;
    const std::string url = eng::Prefs::GetString(prefKey);
    if (eng::strings::Trim(url).empty()) return;
    std::string why;
    auto payload = SDPayloadReader::Read(url, SDImport::Entries(), &why);
    if (!payload) {
        eng::Log::Warning("Refused the URL hand-off: " + why);
        return;
    }
    // The tracks are read again before opening, so a sequence handed off with its file opens.
    if (WriteFiles(*payload)) TrackManager::instance().SetupTracks();
    if (!executeSDHook) return;
    // Cleared and saved before the opening is requested, so the next focus finds a blank
    // preference and returns early.
    eng::Prefs::SetString(prefKey, "");
    eng::Prefs::Save();
    if (!payload->sequenceId.empty()) SDLoader::TryToOpenSD(payload->sequenceId);
}

void iOS_URLSchemeLoader::Awake() { ParseURLSchemeArgs(true); }

void iOS_URLSchemeLoader::OnApplicationFocus(bool focus) {
    if (focus) ParseURLSchemeArgs(true);
}

}  // namespace tomo
