/*
 * Opens folders and zip archives as resource sources and keeps a per-engine list of them by name.
 * Bundles::Load opens the source, drops a bundle of the same name, then shares the new source
 * between Resources and the list. For a zip, Open adds up the declared sizes before anything is
 * inflated, and Read holds the entry to its declared size. Reads of one archive take turns on its
 * mutex; the bundle list has no lock.
 */
#include "engine/io/Bundles.h"

#include <algorithm>
#include <mutex>

#include <zip.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/Ascii.h"

namespace eng {

struct ZipSource::Archive {
    zip_t* zip = nullptr;
    mutable std::mutex mutex;  // one archive handle is not safe for concurrent reads
    ~Archive() {
        // Discarding closes the archive without writing anything back to the file.
        if (zip) zip_discard(zip);
    }
};

namespace {

// The first entry whose declared size takes the archive's inflated total past `limit`, if any.
std::optional<std::string> EntryPastLimit(zip_t* zip, uint64_t limit) {
    uint64_t total = 0;
    zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry with no known size isn't counted here; Read refuses it by the same flag test.
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) continue;
        // With a limit of 100 and 60 counted so far, an entry declaring a billion bytes adds 101,
        // giving 161, which is still past the limit.
        total += std::min<uint64_t>(st.size, limit + 1);  // no overflow: each term is at most limit + 1
        if (total > limit) return std::string(st.valid & ZIP_STAT_NAME ? st.name : "?");
    }
    return std::nullopt;
}

// Inflates at most `declared` bytes; nullopt when the entry turns out longer or shorter.
std::optional<std::vector<uint8_t>> Inflate(zip_file_t* f, uint64_t declared) {
    std::vector<uint8_t> bytes;
    uint8_t chunk[64 * 1024];
    for (;;) {
        zip_int64_t n = zip_fread(f, chunk, sizeof chunk);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        // Checked before the insert, so the buffer never holds more than `declared` bytes. For
        // 100000 declared, chunks of 65536 and 34464 just fit, and one byte more fails. Reading
        // goes on until libzip reports the end, which is how that extra byte is noticed.
        if (bytes.size() + static_cast<uint64_t>(n) > declared) return std::nullopt;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    if (bytes.size() != declared) return std::nullopt;
    return bytes;
}

}  // namespace

std::shared_ptr<ZipSource> ZipSource::Open(const std::filesystem::path& file, std::string* error,
                                           uint64_t maxTotalBytes) {
    int code = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        // The message belongs to `e`, so it must be copied before zip_error_fini.
        if (error) *error = file.string() + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
        return nullptr;
    }
    if (auto entry = EntryPastLimit(zip, maxTotalBytes)) {
        if (error)
            *error = file.string() + ": entry \"" + *entry + "\" takes the inflated total past the limit of " +
                     std::to_string(maxTotalBytes) + " bytes";
        // No ZipSource owns the handle yet, so this path has to release it.
        zip_discard(zip);
        return nullptr;
    }
    std::shared_ptr<ZipSource> source(new ZipSource());
    source->path_ = file;
    source->archive_ = std::make_unique<Archive>();
    source->archive_->zip = zip;
    return source;
}

// Defaulted here, where Archive is complete, because unique_ptr needs the full type to delete it.
ZipSource::~ZipSource() = default;

std::optional<std::vector<uint8_t>> ZipSource::Read(const std::string& file) const {
    std::lock_guard lock(archive_->mutex);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive_->zip, file.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
    // Open caps only the total: a 600 MiB entry passes its default of 1 GiB but is refused here,
    // before inflating.
    if (st.size > kMaxEntryBytes) {
        Log::Warning("Bundle " + path_.string() + ": entry \"" + file + "\" is larger than the limit of " +
                     std::to_string(kMaxEntryBytes) + " bytes");
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen(archive_->zip, file.c_str(), 0);
    if (!f) return std::nullopt;
    auto bytes = Inflate(f, st.size);
    zip_fclose(f);
    if (!bytes) Log::Warning("Bundle " + path_.string() + ": cannot read " + file + " as declared");
    return bytes;
}

std::vector<std::string> ZipSource::Files() const {
    std::lock_guard lock(archive_->mutex);
    std::vector<std::string> out;
    zip_int64_t count = zip_get_num_entries(archive_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive_->zip, static_cast<zip_uint64_t>(i), 0);
        if (!name) continue;
        std::string n = name;
        if (n.empty() || n.back() == '/') continue;  // folders
        out.push_back(std::move(n));
    }
    return out;
}

namespace {

struct Loaded {
    std::string name;
    std::shared_ptr<ResourceSource> source;
};

// The engine's loaded bundles, in load order.
struct LoadedBundles {
    std::vector<Loaded> all;
};
std::vector<Loaded>& All() { return Subsystem<LoadedBundles>().all; }

std::shared_ptr<ResourceSource> OpenSource(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::make_shared<FolderSource>(path);
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("Bundle " + path.string() + ": no such folder or file");
        return nullptr;
    }
    // Compared in lower case, so ".ZIP" is accepted too.
    if (strings::AsciiLower(path.extension().string()) != ".zip") {
        Log::Error("Bundle " + path.string() + ": not a folder or a .zip file");
        return nullptr;
    }
    std::string error;
    auto zip = ZipSource::Open(path, &error);
    if (!zip) Log::Error("Bundle " + error);
    return zip;
}

}  // namespace

bool Bundles::Load(const std::filesystem::path& path) {
    // Opened before the old bundle is touched, so a failed load leaves a bundle of that name in
    // place.
    auto source = OpenSource(path);
    if (!source) return false;
    std::string name = path.filename().string();
    // Only a file loses its extension: "extra.v2.zip" and a folder "extra.v2" are both named
    // "extra.v2" and replace each other.
    if (std::filesystem::is_regular_file(path)) name = path.stem().string();
    // Keeps names unique, which Unload relies on as it removes just the first match. A replaced
    // bundle moves to the end of the search order.
    Unload(name);
    Resources::AddSource(source);
    All().push_back({name, source});
    return true;
}

bool Bundles::Unload(std::string_view name) {
    auto& all = All();
    auto it = std::find_if(all.begin(), all.end(), [&](const Loaded& l) { return l.name == name; });
    if (it == all.end()) return false;
    // Has to precede the erase, which invalidates the iterator and drops the list's share of the
    // source.
    Resources::RemoveSource(it->source.get());
    all.erase(it);
    return true;
}

void Bundles::Clear() {
    for (const auto& l : All()) Resources::RemoveSource(l.source.get());
    All().clear();
}

bool Bundles::IsLoaded(std::string_view name) {
    return std::any_of(All().begin(), All().end(), [&](const Loaded& l) { return l.name == name; });
}

std::vector<std::string> Bundles::loaded() {
    std::vector<std::string> out;
    for (const auto& l : All()) out.push_back(l.name);
    return out;
}

}  // namespace eng
