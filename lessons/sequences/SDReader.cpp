/*
 * Parses the catalogue texts into one list held in an engine subsystem and answers lookups by
 * scanning it. Every lookup goes through Loaded, which reads the resources the first time; a
 * direct call of ReadSDFile empties the list and fills it again.
 */
#include "lessons/sequences/SDReader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/text/Strings.h"
#include "engine/text/Utf8.h"
#include "shell/scenes/QorResources.h"

namespace tomo {
namespace {

struct Catalogue {
    // Kept apart from the list so that a catalogue with no entries still counts as read and is not
    // loaded again at each lookup.
    bool read = false;
    std::vector<SD> sds;
};

Catalogue& State() { return eng::Subsystem<Catalogue>(); }

const std::vector<SD>& Loaded() {
    if (!State().read) SDReader::ReadSDFile();
    return State().sds;
}

}  // namespace

void SDReader::ReadCatalogue(std::string_view text, std::vector<SD>& into) {
    for (const std::string& raw : eng::strings::Split(text, std::vector<std::string>{"\r\n", "\n", "\r"})) {
        const std::string line = eng::strings::Trim(raw);
        if (line.empty() || line.starts_with("//")) continue;
        auto fields = eng::strings::Split(line, ",");
        // Fields have no quoting, so a comma inside a value makes a sixth field and the line is
        // dropped.
        if (fields.size() != 5) {
            eng::Log::Error("Reading SD file, found strange line: " + line);
            continue;
        }
        for (auto& f : fields) f = eng::strings::Trim(f);
        into.push_back({fields[0], eng::utf8::ToUpper(fields[1]), fields[2], fields[3], fields[4]});
    }
}

void SDReader::ReadSDFile() {
    Catalogue& c = State();
    c.read = true;
    c.sds.clear();
    for (const std::string& path : eng::Resources::List("Sds/")) {
        // For "Sds/SDListA" this gives "SDListA"; without a slash, rfind gives npos, which wraps
        // to 0 when 1 is added, and the whole path is kept.
        const std::string name = path.substr(path.rfind('/') + 1);
        if (!name.starts_with("SDList")) continue;
        if (auto text = QorResources::LoadText(path)) ReadCatalogue(*text, c.sds);
    }
}

const std::vector<SD>& SDReader::GetAllSDs() { return Loaded(); }

std::optional<SD> SDReader::GetSDByCode(std::string_view code) {
    const std::string upper = eng::utf8::ToUpper(code);
    for (const SD& sd : Loaded())
        if (sd.SDCode == upper) return sd;
    return std::nullopt;
}

std::optional<SD> SDReader::GetSDByID(std::string_view code) {
    const std::string upper = eng::utf8::ToUpper(code);
    // IDs keep the case of the file, so "ab1" finds "AB1" but not "Ab1".
    for (const SD& sd : Loaded())
        if (sd.ID == upper || sd.ID == code) return sd;
    return std::nullopt;
}

std::string SDReader::Describe(const SD& sd) {
    return "ID: " + sd.ID + "; SDCode: " + sd.SDCode + "; appID: " + sd.appID + "; serie: " + sd.serie +
           "; materiaID: " + sd.materiaID + "; ";
}

void SDReader::PrintAllSds() {
    for (const SD& sd : Loaded()) eng::Log::Info(Describe(sd));
}

}  // namespace tomo
