#pragma once
// The well-known folders of the device: where a book keeps its data, the folder shared by books
// of the same maker, the user's documents and a scratch folder. Each has a default taken from the
// environment and can be overridden (from the command line, or by tests to redirect into a
// temporary folder); the book id and overrides are kept per engine. Folders are not created
// here; writers create them on demand.
#include <filesystem>
#include <string>

namespace eng {

class Paths {
public:
    // <data home>/tomo/<book id>, where data home is $XDG_DATA_HOME or ~/.local/share.
    static std::filesystem::path persistentDataPath();
    // <data home>/tomo-shared.
    static std::filesystem::path makerSharedFolder();
    // $XDG_DOCUMENTS_DIR or ~/Documents.
    static std::filesystem::path documentsFolder();
    // <system temporary folder>/tomo.
    static std::filesystem::path temporaryFolder();

    // The book id names the persistent folder; it is made into a safe file name ("default" when
    // never set).
    static void SetBookId(std::string id);
    static const std::string& bookId();

    // An empty path clears the override and restores the default.
    static void SetPersistentDataPath(std::filesystem::path path);
    static void SetMakerSharedFolder(std::filesystem::path path);
    static void SetDocumentsFolder(std::filesystem::path path);
    static void SetTemporaryFolder(std::filesystem::path path);
};

}  // namespace eng
