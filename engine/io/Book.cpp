/*
 * Turns a book folder's book.json into a Book and makes such a Book the engine's running one. Load
 * gathers errors and warnings in one list and still returns a book if at least one scene was read.
 * Install copies the book into per-engine state and points the paths, resources and scene manager
 * at it. Scene files are opened later, by the loader that Install hands to the scene manager.
 */
#include "engine/io/Book.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/scenes/SceneText.h"
#include "engine/core/types/JsonRead.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"

namespace eng {
namespace {

// The engine's running book.
struct RunningBook {
    std::optional<Book> book;
};
std::optional<Book>& Current() { return Subsystem<RunningBook>().book; }

// A missing key counts as success and leaves `out` as it was, so "languages" may be omitted; Load
// itself objects to an empty scene list.
bool ReadStrings(const Json& j, const char* key, std::vector<std::string>& out, ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    PathScope scope(ctx, key);
    return FieldTraits<std::vector<std::string>>::Read(out, *it, ctx);
}

// Takes only a JSON whole number above zero: 0, -5, 1.5 and "100" are reported and leave the cap
// at 0, the decoder's default. The error doesn't stop the book from loading.
void ReadMaxImagePixels(Book& book, ReadContext& ctx) {
    auto it = book.settings.find("maxImagePixels");
    if (it == book.settings.end()) return;
    if (it->is_number_unsigned() && it->get<uint64_t>() > 0) {
        book.maxImagePixels = it->get<uint64_t>();
        return;
    }
    PathScope settings(ctx, "settings");
    PathScope key(ctx, "maxImagePixels");
    ctx.Error("expected a positive whole number of pixels");
}

// A scene listed twice: the build list keeps both, and a load by name opens the first.
void WarnRepeatedScenes(const std::vector<std::string>& scenes, ReadContext& ctx) {
    PathScope list(ctx, "scenes");
    for (size_t i = 0; i < scenes.size(); ++i) {
        // Searches only the entries before i, so finding nothing yields position i itself. For A,
        // B, A the search at i = 2 stops at 0, and the warning sits on item 2 and names /scenes/0.
        auto first = std::find(scenes.begin(), scenes.begin() + static_cast<std::ptrdiff_t>(i), scenes[i]);
        if (first == scenes.begin() + static_cast<std::ptrdiff_t>(i)) continue;
        PathScope item(ctx, i);
        ctx.Warn("scene \"" + scenes[i] + "\" is listed twice (first at /scenes/" +
                 std::to_string(first - scenes.begin()) + "): list each scene once");
    }
}

}  // namespace

std::optional<Book> Book::Load(const std::filesystem::path& folder, std::vector<LoadError>& errors) {
    std::string file = (folder / "book.json").string();
    ReadContext ctx(file);
    auto text = Files::ReadText(folder / "book.json");
    if (!text) {
        errors.push_back({file, "", "can't read the book file"});
        return std::nullopt;
    }
    std::string why, place;
    Json j = ParseBookJson(*text, &why, &place);
    if (j.is_discarded() || !j.is_object()) {
        // A syntax error's line and column stand where a value's JSON path would.
        errors.push_back({file, place, j.is_discarded() ? why : "not a JSON object"});
        return std::nullopt;
    }
    Book book;
    book.folder = folder;
    {
        ReadKey(j, "name", book.name, ctx);
        ReadKey(j, "id", book.id, ctx);
    }
    ReadStrings(j, "scenes", book.scenes, ctx);
    ReadStrings(j, "languages", book.languages, ctx);
    if (auto it = j.find("settings"); it != j.end()) {
        if (it->is_object()) {
            book.settings = *it;
            ReadMaxImagePixels(book, ctx);
        } else {
            PathScope scope(ctx, "settings");
            ctx.Error("expected an object");
        }
    }
    if (book.scenes.empty()) ctx.Error("a book needs at least one scene in \"scenes\"");
    if (book.id.empty()) book.id = Files::SafeFileName(folder.filename().string());
    WarnRepeatedScenes(book.scenes, ctx);
    // Warnings join the errors, so a filled list doesn't mean failure: callers must test the
    // returned optional. The copying comes before the last scene check, or a book without scenes
    // would fail with no reason given.
    for (auto& e : ctx.errors()) errors.push_back(e);
    for (auto& w : ctx.warnings()) errors.push_back(w);
    if (book.scenes.empty()) return std::nullopt;
    return book;
}

std::filesystem::path Book::ScenePath(const std::string& sceneName) const {
    auto p = Files::SafeJoin(folder / "scenes", Files::SafeFileName(sceneName) + ".json");
    return p ? *p : std::filesystem::path();
}

std::string Book::Setting(const std::string& key, const std::string& fallback) const {
    auto it = settings.find(key);
    if (it == settings.end()) return fallback;
    // Strings come back without quotes, other values as JSON text: 5 gives "5", and null gives
    // "null" rather than the fallback.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void Book::Install() const {
    Current() = *this;
    Paths::SetBookId(id);
    Resources::SetRoot(folder / "resources");
    // The loader owns a copy of the folder, so it doesn't need this Book to stay alive. It returns
    // false only when the name yields no path; an unreadable or malformed file is logged and
    // replaced by an empty scene, with true.
    SceneManager::SetBuildList(scenes, [folder = folder](const std::string& name, Json& document,
                                                        std::string& file) {
        auto path = Files::SafeJoin(folder / "scenes", Files::SafeFileName(name) + ".json");
        if (!path) return false;
        file = path->string();
        std::error_code failure;
        auto text = Files::ReadText(*path, failure);
        if (!text) {
            const bool missing = failure == std::errc::no_such_file_or_directory;
            Log::Error("Scene '" + name + "' couldn't be read: " + file +
                       (missing ? " is missing (book.json's \"scenes\" names it)" : ": " + failure.message()));
            document = SceneLoader::EmptySceneDocument();
            return true;
        }
        // A well-formed file is handed over as its text, read entry by entry as it is built;
        // any other is parsed now, its error logged as it is read.
        if (scenetext::FindEntries(*text)) {
            // The binary value carries the raw bytes through the Json parameter unparsed, so the
            // receiver must tell it from an object.
            document = Json::binary(Json::binary_t::container_type(text->begin(), text->end()));
            return true;
        }
        std::string why;
        document = ParseBookJson(*text, &why);
        if (document.is_discarded()) {
            Log::Error(file + ": " + why);
            document = SceneLoader::EmptySceneDocument();
        }
        return true;
    });
}

const Book* CurrentBook() {
    // Without an engine (a tool, a test decoding an image) there is no running book.
    const Engine* engine = Engine::Current();
    const RunningBook* running = engine ? engine->FindSubsystem<RunningBook>() : nullptr;
    // Points into the engine's own copy, which a later Install overwrites.
    return running && running->book ? &*running->book : nullptr;
}

}  // namespace eng
