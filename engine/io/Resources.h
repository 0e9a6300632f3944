#pragma once
// Packed resources by path without extension ("Config/AppConfig", "Style-Default/ZoomSlider"),
// read from the book's resources folder and then from loaded content bundles. Results are
// cached; a miss is an empty result, never an error. Sources and caches are kept per engine; the
// kinds are registered once for the process.
//
// Kinds are decided by file extension. Text: .txt .xml .json .csv .md .html .bytes;
// templates: .tpl.json; other kinds (textures, meshes, audio, fonts...) are registered by the
// modules that decode them, through RegisterKind.
#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types/Type.h"

namespace eng {

struct Template;  // engine/core/scenes/SceneLoader.h

// Somewhere resources live: the book's folder or a content bundle.
class ResourceSource {
public:
    virtual ~ResourceSource() = default;
    // The bytes of a file by its path relative to the source root ("Config/AppConfig.txt").
    virtual std::optional<std::vector<uint8_t>> Read(const std::string& file) const = 0;
    // Every file path relative to the root, with '/' separators.
    virtual std::vector<std::string> Files() const = 0;
    virtual std::string Describe() const = 0;
};

// A plain folder on disk.
class FolderSource : public ResourceSource {
public:
    explicit FolderSource(std::filesystem::path root);
    std::optional<std::vector<uint8_t>> Read(const std::string& file) const override;
    std::vector<std::string> Files() const override;
    std::string Describe() const override { return root_.string(); }

private:
    std::filesystem::path root_;
};

class Resources {
public:
    // Decodes a resource of one kind from its bytes; null when the bytes are not valid.
    using Decoder = std::function<std::shared_ptr<void>(const std::vector<uint8_t>& bytes,
                                                        const std::string& path)>;
    // A decoder that also reads files beside the resource in its own source (a model's buffers).
    using SourceDecoder = std::function<std::shared_ptr<void>(const ResourceSource& source,
                                                              const std::vector<uint8_t>& bytes,
                                                              const std::string& path)>;

    // The packed resources (searched first).
    static void SetRoot(std::filesystem::path folder);
    // Content bundles, searched after the packed resources in the order they were added.
    static void AddSource(std::shared_ptr<ResourceSource> source);
    static void RemoveSource(const ResourceSource* source);
    static void ClearSources();  // bundles only
    static void ClearCache();

    static std::optional<std::string> LoadText(std::string_view path);  // UTF-8, BOM removed
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    // Shared with the cache: a caller's copy stays valid when a source is added or removed and
    // the cache is cleared.
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    // Resources of a registered kind: Load<Texture2D>("Style-Default/Icon").
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadKind(KindName<T>(), path));
    }
    // Every path (without extension) under a folder prefix, for listing ("Tracks/").
    static std::vector<std::string> List(std::string_view folder);
    // The full file name a path resolves to for a kind, e.g. "Config/AppConfig.txt".
    static std::optional<std::string> ResolveFile(std::string_view path, std::string_view kind);

    // One source on its own (a content bundle addressed directly), uncached. A path without
    // extension as elsewhere; `bareName` finds the first file whose last path segment matches.
    static std::optional<std::string> FindInSource(const ResourceSource& source, std::string_view path,
                                                   std::string_view kind, bool bareName = false);
    static std::optional<std::string> LoadTextFrom(const ResourceSource& source, std::string_view file);
    static std::shared_ptr<Template> LoadTemplateFrom(const ResourceSource& source, std::string_view file);
    template <class T>
    static std::shared_ptr<T> LoadFrom(const ResourceSource& source, std::string_view file) {
        return std::static_pointer_cast<T>(LoadKindFrom(source, KindName<T>(), file));
    }
    template <class T>
    static std::string KindOf() {
        return KindName<T>();
    }
    static std::shared_ptr<void> LoadKindFrom(const ResourceSource& source, const std::string& kind,
                                              std::string_view file);

    // Registers a kind: its name, its extensions (".png"), and its decoder.
    static void RegisterKind(std::string kind, std::vector<std::string> extensions, Decoder decoder);
    template <class T>
    static void RegisterKind(std::vector<std::string> extensions, Decoder decoder) {
        RegisterKind(KindName<T>(), std::move(extensions), std::move(decoder));
    }
    static void RegisterSourceKind(std::string kind, std::vector<std::string> extensions, SourceDecoder decoder);
    template <class T>
    static void RegisterSourceKind(std::vector<std::string> extensions, SourceDecoder decoder) {
        RegisterSourceKind(KindName<T>(), std::move(extensions), std::move(decoder));
    }
    // Paths naming a part of a file, "Models/Jupiter#Flattened", for one kind: `resolve` gets the
    // path before the first '#' and the part after it (results are cached as the kind's own).
    // In the paths of other kinds '#' is an ordinary character.
    using PartResolver = std::function<std::shared_ptr<void>(std::string_view path, std::string_view part)>;
    static void RegisterParts(std::string kind, PartResolver resolve);
    template <class T>
    static void RegisterParts(PartResolver resolve) {
        RegisterParts(KindName<T>(), std::move(resolve));
    }

private:
    template <class T>
    static std::string KindName() {
        return typeid(T).name();
    }
    static std::shared_ptr<void> LoadKind(const std::string& kind, std::string_view path);
};

}  // namespace eng
