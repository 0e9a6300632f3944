/*
 * Wraps folder operations so that failures come back as values, using error codes where the
 * standard library could throw. Most calls pass straight to the engine's file layer; GetParent
 * works on the path's text alone and does not require the folder to exist.
 */
#include "shell/files/XDirectory.h"

#include <system_error>

#include "engine/io/Files.h"

namespace tomo {
namespace fs = std::filesystem;

XDirectory::Path XDirectory::current() {
    std::error_code ec;
    Path dir = fs::current_path(ec);
    return ec ? Path() : dir;
}

bool XDirectory::Exists(const Path& path) { return eng::Files::IsDirectory(path); }

// The source must be a folder, so a file path fails here instead of being moved.
bool XDirectory::Move(const Path& oldPath, const Path& newPath) {
    return eng::Files::IsDirectory(oldPath) && eng::Files::Move(oldPath, newPath);
}

bool XDirectory::Delete(const Path& path, bool recursive) { return eng::Files::DeleteDirectory(path, recursive); }

std::optional<XDirectory::Path> XDirectory::Create(const Path& path) {
    if (path.empty() || !eng::Files::CreateDirectories(path)) return std::nullopt;
    std::error_code ec;
    Path full = fs::absolute(path, ec);
    // The folder exists by now, so if its absolute form cannot be found the path is returned as
    // given.
    return ec ? path : full.lexically_normal();
}

std::optional<XDirectory::Path> XDirectory::GetParent(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::string text = path;
    // The length test keeps a lone "/" from becoming an empty path.
    if (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
    for (char& c : text)
        if (c == '\\') c = '/';
    std::error_code ec;
    Path full = fs::absolute(Path(text), ec);
    if (ec) return std::nullopt;
    full = full.lexically_normal();
    std::string normal = full.generic_string();
    // Normalising can leave a trailing separator, as "/a/b/.." becomes "/a/", whose parent_path
    // would be "/a" itself; without it the parent is "/".
    if (normal.size() > 1 && normal.back() == '/') full = Path(normal.substr(0, normal.size() - 1));
    if (full == full.root_path()) return std::nullopt;
    return full.parent_path();
}

std::vector<XDirectory::Path> XDirectory::GetFiles(const Path& path) {
    return eng::Files::List(path, eng::ListKind::Files);
}

std::vector<XDirectory::Path> XDirectory::GetDirectories(const Path& path) {
    return eng::Files::List(path, eng::ListKind::Directories);
}

}  // namespace tomo
