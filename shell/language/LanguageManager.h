#pragma once
// Translations: the text of a message in a translation file for the current language, with the
// file's external replacement copy merged in, a default text as fallback and "" when missing.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/Culture.h"

namespace tomo {

struct LanguageMessage {
    std::string defaultMessage;
    // Texts by language word ("EN", "PT", "ES", "PT_PT"), in the order they were stored.
    std::vector<std::pair<std::string, std::string>> messageByLang;
    const std::string* Find(const std::string& word) const;
};

struct LanguageFile {
    std::string name;
    bool isLoaded = false;
    std::map<std::string, LanguageMessage> messages;
};

class LanguageManager {
public:
    enum class LanguageBypass { EN = 0, PT = 1, ES = 2, PT_PT = 3 };
    enum class tokenStatus { tokenFound = 0, noFileFound = 1, noTokenFound = 2 };

    static std::string GetMessage(const std::string& fileId, const std::string& messageId,
                                  const std::string& folderPath);
    // In the file "Default" of the folder "Translation".
    static std::string GetMessage(const std::string& messageId);
    static tokenStatus CheckMessage(const std::string& fileId, const std::string& messageId,
                                    const std::string& folderPath);
    // The culture name of the current language: "en", "pt-BR", "es", "pt-PT".
    static std::string GetCultureName();
    // The culture (number and date formats) of the current language.
    static const eng::Culture& GetCultureInfo();
    // The whole packed text folderPath + "/" + fileName, or "" (no external copy).
    static std::string GetRawData(const std::string& fileName, const std::string& folderPath);
    // The language word of an index, or "" outside 0 to 3.
    static std::string LanguageWord(int index);
    static const std::vector<std::string>& cultureNames();
    // Reads a packed text (null when there is none) and an external copy ("" when none) into a
    // file, as a first lookup does.
    static void Merge(LanguageFile& file, const std::string* packed, const std::string& external);

private:
    static LanguageFile& File(const std::string& fileId, const std::string& folderPath);
    static void Load(LanguageFile& file, const std::string& folderPath);
};

}  // namespace tomo
