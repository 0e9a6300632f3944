#pragma once
// A text reader over one open file, read line by line or to the end.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace tomo {

class XStreamReader {
public:
    // Opens the file as UTF-8 text (a leading byte order mark is skipped); check isOpen().
    explicit XStreamReader(const std::filesystem::path& path);

    bool isOpen() const { return in_.is_open(); }
    // The next line without its line end ("\n", "\r\n" or "\r"); none at the end or once closed.
    std::optional<std::string> ReadLine();
    // The rest of the text (empty at the end or once closed).
    std::string ReadToEnd();
    void Close();

private:
    std::ifstream in_;
};

}  // namespace tomo
