#pragma once
// The content bundles of the run (one manager kept across scene loads): bundles registered by id, the context bundle that
// resource reads fall back to, and the versions of bundles on the maker's server.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Resources.h"

namespace tomo {

// A loaded content bundle: a source of resources addressed by bare asset names.
using ContentBundle = std::shared_ptr<eng::ResourceSource>;

class QorAssetBundleManager : public eng::Behaviour {
    TOMO_COMPONENT(QorAssetBundleManager)

    // The manager, on an object "QorAssetBundleManager" kept across scene loads, made on first use.
    static QorAssetBundleManager& Instance();
    static bool exists();

    void RegisterLoadedAssetBundle(const std::string& id, ContentBundle asset);
    ContentBundle GetLoadedAssetBundle(const std::string& id) const;
    bool IsAssetLoaded(const std::string& id) const;
    const std::string& LoadedContextID() const { return loadedContextID_; }
    void LoadContextAsset(const std::string& id, ContentBundle contextAsset);

    // Resources of the context bundle by their bare name (the text after the last "/").
    std::optional<std::string> LoadTextFromContext(std::string_view path) const;
    std::shared_ptr<const eng::Template> LoadTemplateFromContext(std::string_view path);
    template <class T>
    std::shared_ptr<T> LoadFromContext(std::string_view path) const {
        auto file = ContextFile(path, eng::Resources::KindOf<T>());
        return file ? eng::Resources::LoadFrom<T>(*loadedContext_, *file) : nullptr;
    }

    // Seeds the versions from the preferences, then asks the maker's server for the current ones.
    void GetAndCacheVersions(const std::vector<std::string>& bundles);
    int GetBundleVersion(const std::string& bundle) const;
    void DeleteCurrentBundles();
    // Applies a reply of the version query: "name:version|name:version".
    void ApplyVersionReply(const std::string& reply);
    // The server the version query goes to (the book's "serverUrl" setting by default).
    static std::string ServerUrl();

private:
    std::optional<std::string> ContextFile(std::string_view path, std::string_view kind) const;
    eng::Routine QueryVersions(std::string platform);

    std::map<std::string, ContentBundle> loadedAssetBundles_;
    std::string loadedContextID_;
    ContentBundle loadedContext_;
    std::map<std::string, int> bundleVersionOnServer_;
    std::vector<std::string> queried_;  // bundles the pending queries asked for
    std::map<std::string, std::shared_ptr<eng::Template>> contextTemplates_;
};

}  // namespace tomo
