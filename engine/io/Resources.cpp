/*
 * Finds resources by extensionless path across an ordered list of sources, then returns their
 * bytes, text, templates or decoded objects. Adding a source indexes its files by stem; Locate()
 * walks these indexes in source order and picks the first file whose extension fits the requested
 * kind. LoadTemplate() and LoadKind() remember their results, failures included, so whatever
 * changes the sources must also clear the caches. The functions taking a ResourceSource bypass
 * both the index and the caches. Kinds live in one table for the process, while sources and caches
 * belong to the engine's State.
 */
#include "engine/io/Resources.h"

#include "engine/core/types/JsonRead.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/text/Ascii.h"

namespace eng {
namespace {

const char* const kTextKind = "text";
const char* const kBytesKind = "bytes";
const char* const kTemplateKind = "template";

// How files of one kind are recognised and decoded. The built-in kinds have no decoder; they are
// read through LoadText(), LoadBytes() and LoadTemplate(), and LoadKind() gives null for them.
struct Kind {
    std::vector<std::string> extensions;  // empty: any
    Resources::Decoder decoder;
    Resources::SourceDecoder sourceDecoder;  // set instead of `decoder` for kinds reading siblings
    Resources::PartResolver parts;           // "path#part" paths, when set

    bool Decodes() const { return decoder || sourceDecoder; }
    std::shared_ptr<void> Decode(const ResourceSource& source, const std::vector<uint8_t>& bytes,
                                 const std::string& file) const {
        return sourceDecoder ? sourceDecoder(source, bytes, file) : decoder(bytes, file);
    }
};

// A snapshot of a source's file list, taken when it was added: a file created later isn't found by
// path until the source is indexed again.
struct Indexed {
    std::shared_ptr<ResourceSource> source;
    // Path without extension -> files with that stem, in name order.
    std::map<std::string, std::vector<std::string>, std::less<>> byStem;
};

using KindTable = std::map<std::string, Kind, std::less<>>;

// The kinds by name: filled by the decoding modules' static initialisers (as the type registry
// is), read only afterwards, so shared by every engine.
KindTable& Kinds() {
    // A function-local static is built on first use, so the table exists with its built-in kinds
    // whichever module's static initialiser registers first.
    static KindTable kinds = [] {
        KindTable k;
        k[kTextKind] = {{".txt", ".xml", ".json", ".csv", ".md", ".html", ".htm", ".bytes"}, nullptr, nullptr, nullptr};
        k[kBytesKind] = {{}, nullptr, nullptr, nullptr};
        k[kTemplateKind] = {{".tpl.json"}, nullptr, nullptr, nullptr};
        return k;
    }();
    return kinds;
}

// The engine's sources and what was read from them.
struct State {
    std::vector<Indexed> sources;  // [0] is the packed resources when a root is set
    bool hasRoot = false;
    // Values are untyped here and Load<T>() casts them without a check, so a kind's decoder and
    // part resolver must return the type the kind was registered for. A null value records a miss.
    std::map<std::string, std::shared_ptr<void>, std::less<>> cache;  // kind + '\n' + path
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
    // Scene files of this engine find their templates here.
    void Install(Engine&) {
        // The scene loader gets a bare pointer; the object is kept alive by the templates map, so
        // the pointer must not be held across ClearCache() without another owner.
        SceneLoader::SetTemplateSource([](std::string_view path) { return Resources::LoadTemplate(path).get(); });
    }
};

State& S() { return Subsystem<State>(); }

// "Style/Panel.tpl.json" -> ("Style/Panel", ".tpl.json"); "a/b.txt" -> ("a/b", ".txt").
std::pair<std::string, std::string> SplitExtension(const std::string& file) {
    // Tested before the last-dot rule, which would split "Style/Panel.tpl.json" into
    // "Style/Panel.tpl" and ".json" and so make it a text file under another path.
    static const char* const compound[] = {".tpl.json", ".mat.json", ".anim.json", ".ctrl.json", ".rt.json"};
    for (const char* c : compound) {
        std::string_view ext(c);
        if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
            return {file.substr(0, file.size() - ext.size()), std::string(ext)};
    }
    size_t slash = file.rfind('/');
    size_t dot = file.rfind('.');
    // No extension when the last dot is in a folder name ("v1.2/readme") or starts the file name
    // ("a/.hidden"). Without a slash, npos + 1 wraps to 0, so ".hidden" is covered by the same
    // test.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
        return {file, ""};
    return {file.substr(0, dot), file.substr(dot)};
}

Indexed Index(std::shared_ptr<ResourceSource> source) {
    Indexed ix{std::move(source), {}};
    for (auto& f : ix.source->Files()) ix.byStem[SplitExtension(f).first].push_back(f);
    // Sources may list files in any order. Sorting makes the choice between "Icon.jpg" and
    // "Icon.png" repeatable when both fit a kind: the first by name wins.
    for (auto& [stem, files] : ix.byStem) std::sort(files.begin(), files.end());
    return ix;
}

bool ExtensionFits(const Kind& kind, const std::string& file) {
    if (kind.extensions.empty()) return true;
    // The file's extension is lowered to match the registered ones, which are stored in lower
    // case; "Icon.PNG" thus fits ".png".
    std::string ext = strings::AsciiLower(SplitExtension(file).second);
    return std::find(kind.extensions.begin(), kind.extensions.end(), ext) != kind.extensions.end();
}

// The first source and file holding the path for the kind.
std::optional<std::pair<const Indexed*, std::string>> Locate(std::string_view path, const Kind& kind) {
    // Source order counts before file name. A source that has the stem but no fitting extension
    // doesn't end the search. The returned pointer refers into the sources vector, so it holds
    // only until the sources change.
    for (auto& ix : S().sources) {
        auto it = ix.byStem.find(path);
        if (it == ix.byStem.end()) continue;
        for (auto& f : it->second)
            if (ExtensionFits(kind, f)) return std::make_pair(&ix, f);
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> ReadKind(std::string_view path, const Kind& kind) {
    auto hit = Locate(path, kind);
    if (!hit) return std::nullopt;
    // Empty also when the located file can't be read; later sources aren't tried in its place.
    return hit->first->source->Read(hit->second);
}

std::string CacheKey(std::string_view kind, std::string_view path) {
    std::string key(kind);
    // The separator keeps the kind and path apart, so kind "ab" with path "c" doesn't share a key
    // with kind "a" and path "bc".
    key += '\n';
    key += path;
    return key;
}

}  // namespace

FolderSource::FolderSource(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::vector<uint8_t>> FolderSource::Read(const std::string& file) const {
    std::ifstream in(root_ / file, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty vector, which callers can tell from the nullopt of a file that
    // can't be opened.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FolderSource::Files() const {
    std::vector<std::string> out;
    std::error_code ec;
    if (!std::filesystem::is_directory(root_, ec)) return out;
    // The error_code overloads keep the walk from throwing on directory errors; an error while
    // advancing ends it, and the files found so far are returned.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) out.push_back(std::filesystem::relative(it->path(), root_, ec).generic_string());
    }
    return out;
}

void Resources::SetRoot(std::filesystem::path folder) {
    auto& s = S();
    Indexed ix = Index(std::make_shared<FolderSource>(std::move(folder)));
    // The root stays in slot 0, ahead of the bundles, even when they were added first. A second
    // call replaces it rather than adding another.
    if (s.hasRoot)
        s.sources[0] = std::move(ix);
    else
        s.sources.insert(s.sources.begin(), std::move(ix));
    s.hasRoot = true;
    ClearCache();
}

void Resources::AddSource(std::shared_ptr<ResourceSource> source) {
    S().sources.push_back(Index(std::move(source)));
    // Remembered misses must go too, since the new source may hold those paths.
    ClearCache();
}

void Resources::RemoveSource(const ResourceSource* source) {
    auto& s = S();
    // Starts past the root, so passing the root's own source removes nothing. Sources are matched
    // by address, and an unknown one only clears the caches.
    size_t first = s.hasRoot ? 1 : 0;
    for (size_t i = first; i < s.sources.size(); ++i)
        if (s.sources[i].source.get() == source) {
            s.sources.erase(s.sources.begin() + static_cast<long>(i));
            break;
        }
    ClearCache();
}

void Resources::ClearSources() {
    auto& s = S();
    s.sources.resize(s.hasRoot ? 1 : 0);
    ClearCache();
}

void Resources::ClearCache() {
    S().cache.clear();
    S().templates.clear();
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    // This kind accepts any extension: with "a.csv" and "a.txt" in one source, path "a" gives the
    // bytes of "a.csv". Neither this nor LoadText() caches, so each call reads the file again.
    return ReadKind(path, Kinds()[kBytesKind]);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto bytes = ReadKind(path, Kinds()[kTextKind]);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    auto& s = S();
    auto it = s.templates.find(path);
    if (it != s.templates.end()) return it->second;
    auto hit = Locate(path, Kinds()[kTemplateKind]);
    std::shared_ptr<const Template> t;
    if (hit) {
        auto bytes = hit->first->source->Read(hit->second);
        std::string why;
        // A file that can't be read leaves a null Json, which isn't discarded and so is reported
        // by the object test below instead of as a parse error.
        Json root = bytes ? ParseBookJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &why)
                          : Json();
        if (root.is_discarded())
            Log::Error(hit->second + ": " + why);
        else if (!root.is_object())
            Log::Error(hit->second + ": /: not a JSON object tree");
        else
            t = std::make_shared<const Template>(Template{hit->second, std::move(root)});
    }
    // Null is stored as well, so a missing or malformed template is searched for and logged once
    // until the cache is cleared.
    s.templates.emplace(std::string(path), t);
    return t;
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> out;
    for (auto& ix : S().sources)
        for (auto& [stem, files] : ix.byStem)
            if (stem.compare(0, folder.size(), folder) == 0) out.push_back(stem);
    std::sort(out.begin(), out.end());
    // unique() drops only neighbouring duplicates, hence the sort first. A stem repeats when
    // several sources hold it.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::optional<std::string> Resources::ResolveFile(std::string_view path, std::string_view kind) {
    // Uses find() rather than operator[], so asking for an unknown kind doesn't add it to the
    // table.
    auto k = Kinds().find(kind);
    if (k == Kinds().end()) return std::nullopt;
    auto hit = Locate(path, k->second);
    if (!hit) return std::nullopt;
    return hit->second;
}

std::optional<std::string> Resources::FindInSource(const ResourceSource& source, std::string_view path,
                                                   std::string_view kind, bool bareName) {
    auto k = Kinds().find(kind);
    if (k == Kinds().end()) return std::nullopt;
    std::vector<std::string> files = source.Files();
    // Makes the first match repeatable: a bare "Icon" finds "A/Icon.png" before "B/Icon.png".
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::string stem = SplitExtension(f).first;
        std::string_view candidate = stem;
        if (bareName) {
            size_t slash = candidate.rfind('/');
            if (slash != std::string_view::npos) candidate.remove_prefix(slash + 1);
        }
        if (candidate == path && ExtensionFits(k->second, f)) return f;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadTextFrom(const ResourceSource& source, std::string_view file) {
    // Takes the full file name with its extension, such as one returned by FindInSource(), and
    // doesn't check it against the text kind.
    auto bytes = source.Read(std::string(file));
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

std::shared_ptr<Template> Resources::LoadTemplateFrom(const ResourceSource& source, std::string_view file) {
    auto bytes = source.Read(std::string(file));
    if (!bytes) return nullptr;
    Json root = ParseBookJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(std::string(file) + ": /: not a JSON object tree");
        return nullptr;
    }
    // A new, non-const object on each call, so a caller may change it without affecting what
    // LoadTemplate() shares.
    return std::make_shared<Template>(Template{std::string(file), std::move(root)});
}

std::shared_ptr<void> Resources::LoadKindFrom(const ResourceSource& source, const std::string& kind,
                                              std::string_view file) {
    auto k = Kinds().find(kind);
    if (k == Kinds().end() || !k->second.Decodes()) return nullptr;
    auto bytes = source.Read(std::string(file));
    // The source is handed on so that a source decoder reads neighbouring files from this same
    // source. A '#' in the name isn't treated as a part here.
    return bytes ? k->second.Decode(source, *bytes, std::string(file)) : nullptr;
}

// Registrations may come in any order: a kind's part resolver stays when its decoder is set.
void Resources::RegisterKind(std::string kind, std::vector<std::string> extensions, Decoder decoder) {
    for (auto& e : extensions) e = strings::AsciiLower(e);
    Kind& k = Kinds()[std::move(kind)];
    k.extensions = std::move(extensions);
    k.decoder = std::move(decoder);
    // Must be cleared, because Decode() prefers a source decoder and one left from an earlier
    // registration would hide the new decoder.
    k.sourceDecoder = nullptr;
}

void Resources::RegisterSourceKind(std::string kind, std::vector<std::string> extensions, SourceDecoder decoder) {
    for (auto& e : extensions) e = strings::AsciiLower(e);
    Kind& k = Kinds()[std::move(kind)];
    k.extensions = std::move(extensions);
    k.decoder = nullptr;
    k.sourceDecoder = std::move(decoder);
}

// May create the kind before its decoder is known; until one is registered, Decodes() is false and
// LoadKind() returns null without calling the resolver.
void Resources::RegisterParts(std::string kind, PartResolver resolve) { Kinds()[std::move(kind)].parts = std::move(resolve); }

std::shared_ptr<void> Resources::LoadKind(const std::string& kind, std::string_view path) {
    auto& s = S();
    auto k = Kinds().find(kind);
    if (k == Kinds().end() || !k->second.Decodes()) return nullptr;
    // Made from the whole path, so "Models/Jupiter" and "Models/Jupiter#Flattened" are cached
    // separately.
    std::string key = CacheKey(kind, path);
    auto cached = s.cache.find(key);
    if (cached != s.cache.end()) return cached->second;
    size_t hash = path.find('#');
    // The path splits at the first '#', here into "Models/Jupiter" and "Flattened". The resolver
    // does the loading itself, and its result is cached even when null.
    if (hash != std::string_view::npos && k->second.parts) {
        std::shared_ptr<void> part = k->second.parts(path.substr(0, hash), path.substr(hash + 1));
        s.cache.emplace(std::move(key), part);
        return part;
    }
    auto hit = Locate(path, k->second);
    std::shared_ptr<void> value;
    if (hit) {
        auto bytes = hit->first->source->Read(hit->second);
        if (bytes) value = k->second.Decode(*hit->first->source, *bytes, hit->second);
        // Logged only for a file that was found but couldn't be read or decoded; a path without a
        // file stays silent. Both outcomes are cached as null, so the warning isn't repeated on
        // each request.
        if (!value) Log::Warning("Resource '" + hit->second + "' couldn't be decoded");
    }
    s.cache.emplace(std::move(key), value);
    return value;
}

}  // namespace eng
