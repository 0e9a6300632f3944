/*
 * Looks up message texts for the current language index in XML translation files. The first lookup
 * of a file goes through File to Load, which fetches the packed text and the external copy, and
 * Merge, which joins them by id and version. The resulting messages stay in a map shared by the
 * whole engine, so later lookups read no files. GetMessage then picks the language's text or the
 * message's default. GetRawData goes past this map and reads the packed text anew.
 */
#include "shell/language/LanguageManager.h"

#include <charconv>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/xml/Xml.h"
#include "shell/GlobalSettings.h"
#include "shell/files/FileHandler.h"
#include "shell/scenes/QorResources.h"

namespace tomo {
namespace {

// The translation files read so far, by id; the engine's (a new engine reads them again).
struct LanguageFiles {
    std::map<std::string, LanguageFile> files;
};

std::map<std::string, LanguageFile>& Files() { return eng::Subsystem<LanguageFiles>().files; }

// The position is the language index, so the order must match LanguageBypass and cultureNames().
const char* const kWords[] = {"EN", "PT", "ES", "PT_PT"};
// 4 shifted left by 20 is 4,194,304 bytes; a file of exactly that size is still read.
constexpr std::uintmax_t kMaxExternalBytes = 4u << 20;

// The whole attribute must be a number that fits an int: "12" gives 12, while "", "1.2" and "12a"
// give nothing. Merge chooses its own default for that case.
std::optional<int> ParseVersion(const eng::XmlElement& root) {
    auto v = root.attribute("v");
    if (!v) return std::nullopt;
    int out = 0;
    auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    if (ec != std::errc() || p != v->data() + v->size()) return std::nullopt;
    return out;
}

// Messages with an id, in document order, first occurrence first.
struct Collected {
    std::vector<std::pair<std::string, eng::XmlElement>> ordered;
    // Position of each id in ordered, so that Replace can swap an element without moving it.
    std::map<std::string, size_t> index;

    bool Has(const std::string& id) const { return index.count(id) != 0; }
    void Add(const std::string& id, eng::XmlElement e) {
        index[id] = ordered.size();
        ordered.emplace_back(id, std::move(e));
    }
    // Only for an id already added: for another one, index[id] would insert position 0 and the
    // first message would be overwritten.
    void Replace(const std::string& id, eng::XmlElement e) { ordered[index[id]].second = std::move(e); }
};

std::optional<eng::XmlDocument> Parse(const std::string& text, const std::string& what) {
    std::string error;
    auto doc = eng::XmlDocument::Parse(text, &error);
    if (!doc) eng::Log::Warning("Translation file " + what + " couldn't be read: " + error);
    return doc;
}

bool IsLanguageWord(const std::string& type) {
    for (const char* w : kWords)
        if (type == w) return true;
    return false;
}

// A child without a type sets the default text, the last such child winning. For a typed child the
// first text of a language wins, and types outside kWords are dropped, lower-case ones included.
LanguageMessage BuildMessage(const eng::XmlElement& element) {
    LanguageMessage m;
    for (const eng::XmlElement& child : element.children()) {
        if (child.localName() != "language") continue;
        auto type = child.attribute("type");
        if (!type) {
            m.defaultMessage = child.innerText();
        } else if (IsLanguageWord(*type) && !m.Find(*type)) {
            m.messageByLang.emplace_back(*type, child.innerText());
        }
        // Runs after each language child, so document order counts: with PT before EN and no
        // untyped child, the PT text becomes the default and stays it. An untyped child that comes
        // later still replaces it.
        if (m.defaultMessage.empty()) {
            if (const std::string* en = m.Find("EN"))
                m.defaultMessage = *en;
            else if (!m.messageByLang.empty())
                m.defaultMessage = m.messageByLang.front().second;
        }
    }
    return m;
}

}  // namespace

// The pointer goes into messageByLang and holds only until that list changes. An empty text counts
// as found.
const std::string* LanguageMessage::Find(const std::string& word) const {
    for (auto& [w, text] : messageByLang)
        if (w == word) return &text;
    return nullptr;
}

std::string LanguageManager::LanguageWord(int index) { return index >= 0 && index < 4 ? kWords[index] : ""; }

const std::vector<std::string>& LanguageManager::cultureNames() {
    static const std::vector<std::string> names{"en", "pt-BR", "es", "pt-PT"};
    return names;
}

std::string LanguageManager::GetCultureName() {
    int i = GlobalSettings::languageIndex();
    return i >= 0 && i < 4 ? cultureNames()[i] : std::string();
}

// A name the engine has no culture for falls back to the invariant culture.
const eng::Culture& LanguageManager::GetCultureInfo() {
    std::string name = GetCultureName();
    return eng::Culture::Has(name) ? eng::Culture::Get(name) : eng::Culture::Invariant();
}

// The key is fileId alone. folderPath matters only while the file isn't loaded; a later call with
// another folder gets the messages already read.
LanguageFile& LanguageManager::File(const std::string& fileId, const std::string& folderPath) {
    auto& files = Files();
    auto it = files.find(fileId);
    if (it == files.end()) it = files.emplace(fileId, LanguageFile{fileId, false, {}}).first;
    if (!it->second.isLoaded) Load(it->second, folderPath);
    return it->second;
}

// For the file "Default" in "Translation", the packed text is "Translation/Default" and the
// external copy is "Translation/Default.xml" under the external path.
void LanguageManager::Load(LanguageFile& file, const std::string& folderPath) {
    std::optional<std::string> packed = QorResources::LoadText(folderPath + "/" + file.name);
    // The external folder can be written by other apps: an oversized copy is refused unread.
    const std::string externalFile = folderPath + "/" + file.name + ".xml";
    std::string external;
    auto size = eng::Files::Size(FileHandler::externalPath() / externalFile);
    if (size && *size > kMaxExternalBytes)
        eng::Log::Warning("External translation " + externalFile + " is too large and was skipped");
    else
        external = FileHandler::ReadExtFile(externalFile);
    Merge(file, packed ? &*packed : nullptr, external);
}

// Packed messages go in first, then the external ones: a new id is added whatever the versions, a
// known id is replaced only when the external version is higher. With packed version 3, an
// external 3 changes no packed text and an external 4 does. Messages the file already holds stay
// unless their id comes again.
void LanguageManager::Merge(LanguageFile& file, const std::string* packed, const std::string& external) {
    Collected collected;
    int packedVersion = -1;
    if (packed) {
        if (auto doc = Parse(*packed, file.name)) {
            // -1 lies below the external default of 0, so when neither copy has a version the
            // external texts win. A packed text that is absent or can't be parsed also counts as
            // -1.
            packedVersion = ParseVersion(doc->root()).value_or(-1);
            for (auto& e : doc->Descendants("message")) {
                auto id = e.attribute("id");
                if (!id) continue;
                if (collected.Has(*id))
                    eng::Log::Warning("Repeated Node Id " + *id + " on file " + file.name);
                else
                    collected.Add(*id, e);
            }
        }
    }
    if (!external.empty()) {
        if (auto doc = Parse(external, "external " + file.name)) {
            int externalVersion = ParseVersion(doc->root()).value_or(0);
            for (auto& e : doc->Descendants("message")) {
                auto id = e.attribute("id");
                if (!id) continue;
                if (!collected.Has(*id))
                    collected.Add(*id, e);
                else if (packedVersion < externalVersion)
                    collected.Replace(*id, e);
            }
        }
    }
    for (auto& [id, element] : collected.ordered)
        if (!id.empty()) file.messages[id] = BuildMessage(element);
    // Set even when nothing could be read, so File doesn't try a missing or broken file again on
    // each lookup.
    file.isLoaded = true;
}

// A file that couldn't be read is simply empty here, so the answer is noTokenFound; noFileFound is
// not returned.
LanguageManager::tokenStatus LanguageManager::CheckMessage(const std::string& fileId, const std::string& messageId,
                                                           const std::string& folderPath) {
    LanguageFile& file = File(fileId, folderPath);
    return file.messages.count(messageId) ? tokenStatus::tokenFound : tokenStatus::noTokenFound;
}

std::string LanguageManager::GetMessage(const std::string& fileId, const std::string& messageId,
                                        const std::string& folderPath) {
    LanguageFile& file = File(fileId, folderPath);
    auto it = file.messages.find(messageId);
    if (it == file.messages.end()) return "";
    // A stored but empty text is returned as it is; the default serves only when the language has
    // no entry or the index is out of range.
    if (const std::string* text = it->second.Find(LanguageWord(GlobalSettings::languageIndex()))) return *text;
    return it->second.defaultMessage;
}

std::string LanguageManager::GetMessage(const std::string& messageId) {
    return GetMessage("Default", messageId, "Translation");
}

std::string LanguageManager::GetRawData(const std::string& fileName, const std::string& folderPath) {
    return QorResources::LoadText(folderPath + "/" + fileName).value_or("");
}

}  // namespace tomo
