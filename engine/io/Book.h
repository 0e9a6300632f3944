#pragma once
// A book: a folder with book.json, scenes/*.json and resources/.
//
//   { "name": "Sample Book", "id": "sample", "scenes": ["Start", "MainSceneMenu", "Solar"],
//     "languages": ["pt-BR", "en"], "settings": { "serverUrl": "...", "maxImagePixels": 100000000 } }
//
// "maxImagePixels" (width * height) replaces the image decoder's default cap for this book.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/types/Type.h"

namespace eng {

struct Book {
    std::filesystem::path folder;
    std::string name;
    std::string id;
    std::vector<std::string> scenes;
    std::vector<std::string> languages;
    Json settings = Json::object();
    uint64_t maxImagePixels = 0;  // settings "maxImagePixels"; 0: the decoder's default

    // Reads book.json; errors name the file, the JSON path and the reason.
    static std::optional<Book> Load(const std::filesystem::path& folder, std::vector<LoadError>& errors);
    // Makes this the running book: resources, the scene build list and the book id for the
    // persistent folder.
    void Install() const;
    std::filesystem::path ScenePath(const std::string& sceneName) const;
    // A setting by key, or the fallback.
    std::string Setting(const std::string& key, const std::string& fallback = {}) const;
};

// The book being run (set by Install), or null (as it is without a current engine).
const Book* CurrentBook();

}  // namespace eng
