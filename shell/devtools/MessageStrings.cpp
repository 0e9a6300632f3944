/*
 * Looks up short translated messages, either in table files through one shared reader or among a
 * few texts built into the code. The reader keeps its last table between calls, so ReadMessage
 * changes its file only when the table differs.
 */
#include "shell/devtools/MessageStrings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "shell/GlobalSettings.h"

namespace tomo {

ContentFromText& MessageStrings::reader() { return eng::Subsystem<ContentFromText>(); }

void MessageStrings::SetReader(const std::string& filepath) { reader().SetFilePath(filepath); }

std::string MessageStrings::ReadMessage(const std::string& message) {
    size_t cut = message.find('_');
    if (cut == std::string::npos) {
        eng::Log::Warning("A message needs a table and a key: \"" + message + "\"");
        return "";
    }
    std::string table = "UniqueStrings/" + message.substr(0, cut);
    // Only the first "_" separates: "planets_EARTH_BIG" reads the key "EARTH_BIG".
    std::string key = message.substr(cut + 1);
    ContentFromText& r = reader();
    if (r.currentPath != table) r.SetFilePath(table);
    int line = r.GetLineInCSV(key);
    if (line < 0) return "";
    auto fields = ContentFromText::Split(r.lines[static_cast<size_t>(line)], ';');
    // Must come before the cast: -1 would wrap to the largest size_t, and the + 1 would turn it
    // into field 0.
    if (GlobalSettings::languageIndex() < 0) return "";
    size_t field = static_cast<size_t>(GlobalSettings::languageIndex()) + 1;
    return field < fields.size() ? fields[field] : "";
}

// Language index 1 gets the Portuguese text, every other index the English one; an unknown code
// gives an empty text.
std::string MessageStrings::GetMessage(const std::string& code) {
    bool portuguese = GlobalSettings::languageIndex() == 1;
    if (code == kCannotCut)
        return portuguese ? "Não se pode cortar plantas de geração P nesse experimento."
                          : "Cannot cut first generation plants in this experiment.";
    if (code == kReceptacleFull)
        return portuguese ? "Por favor esvazie o pires antes de pegar uma semente do banco."
                          : "Please free the receptacle before retrieving seeds from the bank.";
    return "";
}

}  // namespace tomo
