/*
 * Stores one enciphered text in a fixed file, which each write replaces. A reader must pass the
 * key the text was written with.
 */
#include "services/analytics/FileIO.h"

#include <system_error>

#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "services/crypto/Crypto.h"

namespace tomo {

std::filesystem::path FileIO::filePath() { return eng::Paths::persistentDataPath() / fileName; }

bool FileIO::sendToFile(const std::string& data, const std::string& key) {
    return eng::Files::WriteText(filePath(), Crypto::Encrypt(data, key));
}

std::optional<std::string> FileIO::readFile(const std::string& key) {
    auto text = eng::Files::ReadText(filePath());
    if (!text) return std::nullopt;
    return Crypto::Decrypt(*text, key);
}

void FileIO::removeFile() {
    std::error_code ec;
    // The error_code form does not throw on a file system error, and a missing file is no error.
    std::filesystem::remove(filePath(), ec);
}

}  // namespace tomo
