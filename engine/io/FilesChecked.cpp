// Containment with links resolved, and folder listings that report an unreadable folder.
#include <algorithm>

#include "engine/io/Files.h"

namespace fs = std::filesystem;

namespace eng::Files {
namespace {

// The path with every link resolved; a missing tail is kept as written after its deepest
// existing parent.
fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    // Made absolute first, because weakly_canonical can leave a path relative when its first
    // element does not exist, and it would then not compare with an absolute base.
    fs::path absolute = fs::absolute(path, ec);
    if (ec) return {};
    fs::path resolved = fs::weakly_canonical(absolute, ec);
    if (ec) return {};
    return resolved.lexically_normal();
}

// Compares whole elements, so "/a/bc" does not start with "/a/b". A path equal to prefix counts as
// inside.
bool StartsWith(const fs::path& path, const fs::path& prefix) {
    auto p = path.begin();
    for (auto q = prefix.begin(); q != prefix.end(); ++q, ++p) {
        if (q->empty()) continue;  // the trailing separator of "dir/"
        if (p == path.end() || *p != *q) return false;
    }
    return true;
}

bool KindMatches(const fs::directory_entry& entry, ListKind kind) {
    std::error_code ec;
    if (kind == ListKind::All) return true;
    // Files here means whatever is not a folder, pipes and dangling links included, whereas List
    // accepts only regular files.
    const bool folder = entry.is_directory(ec);
    return kind == ListKind::Directories ? folder : !folder;
}

}  // namespace

bool IsInside(const fs::path& base, const fs::path& path) {
    if (base.empty() || path.empty()) return false;
    const fs::path b = Resolved(base);
    const fs::path p = Resolved(path);
    // Resolved gives an empty path on failure, and a path that could not be resolved counts as
    // outside.
    if (b.empty() || p.empty()) return false;
    return StartsWith(p, b);
}

FolderListing ListChecked(const fs::path& dir, ListKind kind) {
    FolderListing out;
    std::error_code ec;
    const auto status = fs::status(dir, ec);
    if (ec || !fs::exists(status)) {
        // ec may be set for a path that simply is not there, so that one error still means
        // Missing; others, such as denied access, mean Unreadable.
        out.status = ec && ec != std::errc::no_such_file_or_directory ? FolderStatus::Unreadable : FolderStatus::Missing;
        return out;
    }
    if (!fs::is_directory(status)) {
        out.status = FolderStatus::NotAFolder;
        return out;
    }
    fs::directory_iterator it(dir, ec);
    if (ec) {
        out.status = FolderStatus::Unreadable;
        return out;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (KindMatches(*it, kind)) out.entries.push_back(it->path());
    }
    // A failed increment ends the loop with ec set. The partial list is dropped, so entries is
    // complete whenever the status is Listed.
    if (ec) {
        out.entries.clear();
        out.status = FolderStatus::Unreadable;
        return out;
    }
    std::sort(out.entries.begin(), out.entries.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    out.status = FolderStatus::Listed;
    return out;
}

}  // namespace eng::Files
