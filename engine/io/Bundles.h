#pragma once
// Content bundles: extra resources shipped apart from the book, as a folder or a zip file.
// A loaded bundle is searched by eng::Resources after the book's own resources, in load order.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Resources.h"

namespace eng {

// The files of a zip archive. Entries are read on demand; a damaged entry reads as missing.
// Sizes are capped before inflating: an entry at kMaxEntryBytes, the whole archive at
// `maxTotalBytes` (the sum of its entries' declared sizes). An entry that inflates past its
// declared size reads as missing, so the declared sizes bound the memory actually taken.
class ZipSource : public ResourceSource {
public:
    static constexpr uint64_t kMaxEntryBytes = 512ull << 20;
    static constexpr uint64_t kMaxBundleBytes = 1ull << 30;

    // Null (with `error`) when the file is missing, not a zip archive, or declares more than
    // `maxTotalBytes` inflated.
    static std::shared_ptr<ZipSource> Open(const std::filesystem::path& file, std::string* error = nullptr,
                                           uint64_t maxTotalBytes = kMaxBundleBytes);
    ~ZipSource() override;

    std::optional<std::vector<uint8_t>> Read(const std::string& file) const override;
    std::vector<std::string> Files() const override;
    std::string Describe() const override { return path_.string(); }

private:
    struct Archive;
    ZipSource() = default;
    std::filesystem::path path_;
    std::unique_ptr<Archive> archive_;
};

class Bundles {
public:
    // Loads a bundle by its path (a folder, or a ".zip" file); its name is the file or folder
    // name without extension. Loading a name already loaded replaces it. False (logged) when
    // the path is neither.
    static bool Load(const std::filesystem::path& path);
    static bool Unload(std::string_view name);
    static void Clear();
    static bool IsLoaded(std::string_view name);
    static std::vector<std::string> loaded();  // names, in load order
};

}  // namespace eng
