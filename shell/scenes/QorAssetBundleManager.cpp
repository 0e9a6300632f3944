/*
 * Keeps three separate stores: bundles by id, one context bundle with a cache of its templates,
 * and bundle version numbers. Context reads go through ContextFile, which turns a path into a file
 * of the current bundle. Versions start from the preferences or 1 and are overwritten when the
 * server's reply arrives, so GetBundleVersion may give the older number until then. Accepted
 * versions go back to the preferences as the starting values of a later run.
 */
#include "shell/scenes/QorAssetBundleManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Book.h"
#include "engine/io/Prefs.h"
#include "engine/net/Http.h"
#include "engine/text/Strings.h"
#include "shell/GlobalSettings.h"

namespace tomo {

TOMO_REGISTER(QorAssetBundleManager, eng::Behaviour)

namespace {

const char* const kObjectName = "QorAssetBundleManager";

// The server knows bundles per platform family; this desktop platform is in the "Windows" family.
std::string PlatformWord() { return "Windows"; }

// Accepts a text only if the number reaches its end: "12" gives 12, while "12a" stops after two of
// three characters and gives nothing. Text without a number, or beyond the range of long, makes
// stol throw; the range test covers platforms where long is wider than int.
std::optional<int> ParseVersion(const std::string& text) {
    try {
        size_t used = 0;
        long v = std::stol(text, &used);
        if (used != text.size() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int>(v);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

bool QorAssetBundleManager::exists() { return eng::FindOrCreate<QorAssetBundleManager>({}) != nullptr; }

QorAssetBundleManager& QorAssetBundleManager::Instance() {
    if (auto* m = eng::FindOrCreate<QorAssetBundleManager>({})) return *m;
    auto* o = eng::SceneObject::CreateManager(kObjectName);
    eng::DontDestroyOnLoad(o);
    auto* made = o->AddComponent<QorAssetBundleManager>();
    eng::RememberInstance(made);
    return *made;
}

void QorAssetBundleManager::RegisterLoadedAssetBundle(const std::string& id, ContentBundle asset) {
    loadedAssetBundles_[id] = std::move(asset);  // one bundle per id: the newest wins
}

ContentBundle QorAssetBundleManager::GetLoadedAssetBundle(const std::string& id) const {
    auto it = loadedAssetBundles_.find(id);
    return it == loadedAssetBundles_.end() ? nullptr : it->second;
}

bool QorAssetBundleManager::IsAssetLoaded(const std::string& id) const {
    return loadedAssetBundles_.count(id) != 0;
}

void QorAssetBundleManager::LoadContextAsset(const std::string& id, ContentBundle contextAsset) {
    // Replacing the bundle, under another id or the same one, drops every resource read from it.
    if (contextAsset != loadedContext_) {
        loadedContext_.reset();
        // The cache is keyed by file alone, so a template left from the old bundle would answer
        // for a file of the same name in the new one.
        contextTemplates_.clear();
    }
    // True only when one named context gives way to another: "" to "A" and "A" to "A" do not
    // reset, "A" to "B" does. The reset comes last, when the new id and bundle are already in
    // place.
    bool reset = loadedContextID_ != id && !loadedContextID_.empty();
    loadedContextID_ = id;
    loadedContext_ = std::move(contextAsset);
    if (reset) GlobalSettings::Reset();
}

std::optional<std::string> QorAssetBundleManager::ContextFile(std::string_view path, std::string_view kind) const {
    if (!loadedContext_) return std::nullopt;
    // Folders are cut off, so "Texts/Intro/Title" is looked up as "Title"; a path without a slash
    // is used whole.
    size_t slash = path.rfind('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    return eng::Resources::FindInSource(*loadedContext_, path, kind, true);
}

std::optional<std::string> QorAssetBundleManager::LoadTextFromContext(std::string_view path) const {
    auto file = ContextFile(path, "text");
    return file ? eng::Resources::LoadTextFrom(*loadedContext_, *file) : std::nullopt;
}

std::shared_ptr<const eng::Template> QorAssetBundleManager::LoadTemplateFromContext(std::string_view path) {
    auto file = ContextFile(path, "template");
    if (!file) return nullptr;
    auto& cached = contextTemplates_[*file];
    // A failed load leaves a null entry, so the next request for that file tries again.
    if (!cached) cached = eng::Resources::LoadTemplateFrom(*loadedContext_, *file);
    return cached;
}

int QorAssetBundleManager::GetBundleVersion(const std::string& bundle) const {
    auto it = bundleVersionOnServer_.find(bundle);
    return it == bundleVersionOnServer_.end() ? 1 : it->second;
}

void QorAssetBundleManager::DeleteCurrentBundles() {
    // Downloaded bundles are not cached by this platform: nothing to clear beyond our own reads.
    contextTemplates_.clear();
}

std::string QorAssetBundleManager::ServerUrl() {
    const eng::Book* book = eng::CurrentBook();
    return book ? book->Setting("serverUrl") : std::string();
}

void QorAssetBundleManager::GetAndCacheVersions(const std::vector<std::string>& bundles) {
    // A version already held is not overwritten by the preference. The names must be in queried_
    // before the routine starts, because ApplyVersionReply drops those it does not find there.
    for (auto& name : bundles) {
        if (!bundleVersionOnServer_.count(name))
            bundleVersionOnServer_[name] = eng::Prefs::HasKey(name + "Version") ? eng::Prefs::GetInt(name + "Version") : 1;
        if (std::find(queried_.begin(), queried_.end(), name) == queried_.end()) queried_.push_back(name);
    }
    StartRoutine(QueryVersions(PlatformWord()));
}

eng::Routine QorAssetBundleManager::QueryVersions(std::string platform) {
    const std::string server = ServerUrl();
    if (server.empty()) {
        eng::Log::Warning("No server is set for the bundle version query");
        co_return;
    }
    std::string url = server + "/qorauthenticator?action=getOrvalisBundleVersion&platform=" + platform;
    eng::HttpRequest request = eng::Http::Get(url);
    co_await request;
    // A failed request changes nothing, and the seeded versions stay in use.
    if (!request.response().ok()) co_return;
    ApplyVersionReply(request.response().body);
}

void QorAssetBundleManager::ApplyVersionReply(const std::string& reply) {
    // Each item stands alone: if "maps" was asked for, "maps:3|foo" stores 3 for it and only logs
    // "foo".
    for (const std::string& item : eng::strings::Split(eng::strings::Trim(reply), "|")) {
        std::vector<std::string> parts = eng::strings::Split(item, ":");
        std::optional<int> version = parts.size() == 2 ? ParseVersion(parts[1]) : std::nullopt;
        if (!version) {
            eng::Log::Warning("Got strange version bundle: " + item);
            continue;
        }
        // The reply names preference keys: only bundles that were asked for are taken.
        if (std::find(queried_.begin(), queried_.end(), parts[0]) == queried_.end()) {
            eng::Log::Warning("Ignored the version of a bundle that was not asked for: " + item);
            continue;
        }
        bundleVersionOnServer_[parts[0]] = *version;
        // The same key that GetAndCacheVersions reads, such as "mapsVersion" for "maps".
        eng::Prefs::SetInt(parts[0] + "Version", *version);
    }
    eng::Prefs::Save();
}

}  // namespace tomo
