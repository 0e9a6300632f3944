#pragma once
// Saved-state records as XML text and back, in the one-line form every saved state and class
// file uses (see engine/xml/RecordXml.h for the element rules). Reading is hardened for texts
// from folders other apps can write: document type declarations are refused, the size is
// capped, so is the count of list items (eng::RecordXml::ReadLimits), and infinite or NaN
// numbers are refused.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types/Type.h"
#include "engine/xml/OptionalField.h"

namespace tomo {

class XmlManipulator {
public:
    // Longest text DeserializeObject accepts.
    static constexpr size_t kMaxTextBytes = 16u << 20;

    // A text over kMaxTextBytes, or one with an infinite or NaN number, is returned all the same
    // with a warning logged: it will not load again.
    static std::string SerializeObject(const eng::TypeInfo& type, const void* record);
    template <class T>
    static std::string SerializeObject(const T& record) {
        return SerializeObject(eng::TypeOf<T>(), &record);
    }

    // Reads a text into `record`, which should be a fresh default record of `type`. False with
    // `error` set when the text is not such a document.
    static bool DeserializeObject(const eng::TypeInfo& type, void* record, std::string_view text,
                                  std::string* error = nullptr);
    template <class T>
    static std::optional<T> DeserializeObject(std::string_view text, std::string* error = nullptr) {
        T record{};
        if (!DeserializeObject(eng::TypeOf<T>(), &record, text, error)) return std::nullopt;
        return record;
    }

    // UTF-8 conversion; no byte order mark is added or removed.
    static std::vector<uint8_t> StringToUTF8ByteArray(std::string_view text);
    static std::string UTF8ByteArrayToString(std::span<const uint8_t> bytes);

    // Writes the record to "<fileName>.xml" inside filePath (made when missing), replacing the
    // file atomically. False (and an error logged) when the name would leave the folder or the
    // write fails.
    static bool CreateXML(const eng::TypeInfo& type, const void* record, std::string_view fileName,
                          const std::filesystem::path& filePath);
    template <class T>
    static bool CreateXML(const T& record, std::string_view fileName, const std::filesystem::path& filePath) {
        return CreateXML(eng::TypeOf<T>(), &record, fileName, filePath);
    }

    // The record in "<file>.xml" inside filePath; none when there is no such file, or (with
    // `error` set) when it does not read.
    template <class T>
    static std::optional<T> LoadXML(std::string_view file, const std::filesystem::path& filePath,
                                    std::string* error = nullptr) {
        auto text = ReadFileText(file, filePath, error);
        if (!text) return std::nullopt;
        return DeserializeObject<T>(*text, error);
    }

private:
    static std::optional<std::string> ReadFileText(std::string_view file, const std::filesystem::path& filePath,
                                                   std::string* error);
};

}  // namespace tomo
