#pragma once
// The local analytics data file "analyticsData.txt" in the persistent data folder, ciphered whole.
#include <filesystem>
#include <optional>
#include <string>

namespace tomo {

class FileIO {
public:
    static constexpr const char* fileName = "analyticsData.txt";
    static std::filesystem::path filePath();

    // Writes the cipher of `data` under `key` as the whole file (atomically); false on failure.
    bool sendToFile(const std::string& data, const std::string& key);
    // Nothing when the file is missing; the deciphered text otherwise. Throws CipherError when
    // the file does not decipher under `key`.
    std::optional<std::string> readFile(const std::string& key);
    void removeFile();
};

}  // namespace tomo
