// Didactic-sequence input from other apps: the URL payload reader with its file-entry checks,
// and the sequence catalogue lines. Any text must read without a crash; whatever is accepted must
// name one of the import table's files within its folder, with a text under the cap.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"
#include "lessons/sequences/SDPayload.h"
#include "lessons/sequences/SDReader.h"

namespace {

const std::vector<tomo::SDImportEntry>& Table() {
    static const std::vector<tomo::SDImportEntry> table = {
        tomo::SDImport::MakeEntry("SDList_App_ext.txt@SDs"), tomo::SDImport::MakeEntry("SDs_App_ext.txt@SDs"),
        tomo::SDImport::MakeEntry("SDNames_App_ext.xml@Translation")};
    return table;
}

bool InTable(const tomo::SDImportEntry& e) {
    for (const auto& t : Table())
        if (t.entry == e.entry && t.folder == e.folder && t.storedName == e.storedName) return true;
    return false;
}

void CheckPayload(std::string_view url) {
    std::string why;
    auto payload = tomo::SDPayloadReader::Read(url, Table(), &why);
    if (!payload) {
        if (why.empty()) __builtin_trap();
        return;
    }
    if (!eng::utf8::IsValid(payload->sequenceId)) __builtin_trap();
    if (payload->files.size() + payload->refused.size() != 3) __builtin_trap();
    for (const auto& f : payload->files)
        if (!InTable(f.target) || f.text.size() > tomo::SDImport::kMaxFileBytes) __builtin_trap();
    for (const auto& r : payload->refused)
        if (r.reason.empty() || (tomo::SDPayloadReader::CheckEntry(r.entry, Table()) && r.reason.find("text") != 0))
            __builtin_trap();
}

void CheckCatalogue(std::string_view text) {
    std::vector<tomo::SD> sds;
    tomo::SDReader::ReadCatalogue(text, sds);
    for (const auto& sd : sds) {
        if (sd.SDCode != eng::utf8::ToUpper(sd.SDCode)) __builtin_trap();
        for (const std::string* field : {&sd.ID, &sd.SDCode, &sd.appID, &sd.serie, &sd.materiaID})
            if (field->find(',') != std::string::npos) __builtin_trap();
        (void)tomo::SDReader::Describe(sd);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckPayload(text);
    CheckCatalogue(text);
    return 0;
}
