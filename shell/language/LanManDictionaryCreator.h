#pragma once
// Writes translation files in the format the language manager reads.
#include <string>
#include <utility>
#include <vector>

namespace tomo {

class LanManDictionaryCreator {
public:
    bool allocateAllLanguages = true;

    // The language word is upper-cased; a later text for the same id and language replaces it.
    void AddString(const std::string& id, const std::string& language, const std::string& message);
    std::string ToString() const;

private:
    using Texts = std::vector<std::pair<std::string, std::string>>;  // language -> text, in order
    std::vector<std::pair<std::string, Texts>> tokens_;
    std::vector<std::string> languages_;
};

}  // namespace tomo
