/*
 * Turns registered records into XML text and back, and keeps them in files named after the
 * record's owner or class. Writing is lenient: a number or size that reading would refuse is
 * logged, yet the text is still returned and stored. Reading is strict and checks in order of
 * cost, first the size, then the markup before the root element, then the parse itself. File
 * access goes through XmlPath, which keeps names inside their folder, and failures travel back as
 * a message in an optional error string.
 */
#include "annotation/XmlManipulator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/text/Ascii.h"
#include "engine/xml/RecordXml.h"

namespace tomo {
namespace {

// Returns false whatever the message, so a caller can report and give up in one statement; a null
// error just drops the message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// substr clamps to the length of s, so a text shorter than the prefix compares unequal instead of
// throwing.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Skips what may stand before the root element: white space, processing instructions (the
// declaration) and comments. Returns the rest, starting at the first other markup.
std::string_view SkipProlog(std::string_view s) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (StartsWith(s, kBom)) s.remove_prefix(kBom.size());
    struct Skip {
        std::string_view open, close;
    };
    static constexpr Skip kSkips[] = {{"<?", "?>"}, {"<!--", "-->"}};
    for (;;) {
        // Each pass removes white space and at most one construct, so declarations and comments
        // may follow one another in any order and number.
        s = eng::strings::AsciiTrimStart(s, " \t\r\n");
        if (s.empty()) return {};
        bool skipped = false;
        for (const Skip& k : kSkips) {
            if (!StartsWith(s, k.open)) continue;
            // The search starts behind the opening mark so that the two cannot overlap: in "<!-->"
            // the "-->" at index 2 is not taken as the end. An unclosed construct yields an empty
            // rest, which leaves the text for the parser to judge.
            size_t end = s.find(k.close, k.open.size());
            if (end == std::string_view::npos) return {};
            s.remove_prefix(end + k.close.size());
            skipped = true;
            break;
        }
        if (!skipped) return s;
    }
}

// The first JSON path holding an infinite or NaN number, or none.
std::optional<std::string> NonFinitePath(const eng::Json& j, const std::string& path) {
    // Walks depth first and stops at the first hit. Each level adds "/" and the key or the index
    // counted from 0, so the third item of a list "a" in record R is reported as "R/a/2".
    if (j.is_number_float()) {
        if (!std::isfinite(j.get<double>())) return path;
        return std::nullopt;
    }
    if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            if (auto p = NonFinitePath(j[i], path + "/" + std::to_string(i))) return p;
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (auto p = NonFinitePath(it.value(), path + "/" + it.key())) return p;
    }
    return std::nullopt;
}

// Goes through the JSON form of the record because that gives one generic tree to walk for any
// registered type; the path starts with the type's name.
std::optional<std::string> NonFiniteField(const eng::TypeInfo& type, const void* record) {
    eng::WriteContext ctx;
    return NonFinitePath(eng::WriteFields(type, record, ctx), type.name());
}

std::optional<std::filesystem::path> XmlPath(std::string_view name, const std::filesystem::path& folder,
                                             std::string* error) {
    // The extension is added before the join, so the path that is checked is exactly the one used.
    auto path = eng::Files::SafeJoin(folder, std::string(name) + ".xml");
    if (!path) Fail(error, "the file name \"" + std::string(name) + "\" leaves its folder");
    return path;
}

}  // namespace

std::string XmlManipulator::SerializeObject(const eng::TypeInfo& type, const void* record) {
    // Written all the same (the text form has "INF" and "NaN"), but such a state will not read
    // back, so the cause is reported where it arises.
    if (auto path = NonFiniteField(type, record))
        eng::Log::Warning("Saved state " + *path + " is not a finite number; it will not load again");
    std::string text = eng::RecordXml::Write(type, record);
    if (text.size() > kMaxTextBytes)
        eng::Log::Warning("Saved state of " + std::to_string(text.size()) + " bytes is over the limit of " +
                          std::to_string(kMaxTextBytes) + "; it will not load again");
    return text;
}

bool XmlManipulator::DeserializeObject(const eng::TypeInfo& type, void* record, std::string_view text,
                                       std::string* error) {
    // The limit itself still passes: 16 << 20 is 16777216 bytes, and only a longer text is
    // refused, before anything is scanned.
    if (text.size() > kMaxTextBytes)
        return Fail(error, "saved state of " + std::to_string(text.size()) + " bytes is over the limit of " +
                               std::to_string(kMaxTextBytes));
    // Comments also begin with "<!", so they have to be skipped first; what still begins that way
    // here is another declaration.
    if (StartsWith(SkipProlog(text), "<!"))
        return Fail(error, "document type declarations are not allowed in saved states");
    eng::RecordXml::ReadLimits limits;
    limits.finiteNumbers = true;
    return eng::RecordXml::Read(type, record, text, error, limits);
}

std::vector<uint8_t> XmlManipulator::StringToUTF8ByteArray(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string XmlManipulator::UTF8ByteArrayToString(std::span<const uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

bool XmlManipulator::CreateXML(const eng::TypeInfo& type, const void* record, std::string_view fileName,
                               const std::filesystem::path& filePath) {
    std::string error;
    auto path = XmlPath(fileName, filePath, &error);
    if (!path) {
        eng::Log::Error(error);
        return false;
    }
    // An atomic replace: the previous file stays whole until the new one is complete.
    if (!eng::Files::CreateDirectories(filePath) || !eng::Files::WriteText(*path, SerializeObject(type, record))) {
        eng::Log::Error("Could not write " + path->string());
        return false;
    }
    eng::Log::Info("File saved under " + filePath.string() + " with name " + std::string(fileName));
    return true;
}

std::optional<std::string> XmlManipulator::ReadFileText(std::string_view file, const std::filesystem::path& filePath,
                                                        std::string* error) {
    // A missing file returns nothing with error untouched, while a bad name, an oversized file or
    // a failed read sets it. That lets a caller tell absence from failure.
    auto path = XmlPath(file, filePath, error);
    if (!path || !eng::Files::IsFile(*path)) return std::nullopt;
    // The size is asked for before reading so that an oversized file is not loaded into memory. If
    // it cannot be found out the read goes ahead, and DeserializeObject checks the length again.
    auto size = eng::Files::Size(*path);
    if (size && *size > kMaxTextBytes) {
        Fail(error, path->string() + " is over the limit of " + std::to_string(kMaxTextBytes) + " bytes");
        return std::nullopt;
    }
    auto text = eng::Files::ReadText(*path);
    if (!text) Fail(error, "could not read " + path->string());
    return text;
}

}  // namespace tomo
