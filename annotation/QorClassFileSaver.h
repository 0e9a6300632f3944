#pragma once
// Class files: a scene state saved for a class, "<name>.xml" (the persistence store with the
// class name and observations) beside "<name>_prev.png" (a preview of the scene). Saving and
// loading go through the file browser; the file operations are static.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/objects/Component.h"

namespace eng {
class Texture2D;
}

namespace tomo {

class QorClassFileSaver : public eng::Behaviour {
    TOMO_COMPONENT(QorClassFileSaver)

public:
    static constexpr int previewWidth = 512;
    // Class files larger than this are not read.
    static constexpr std::uintmax_t maxFileBytes = 64u << 20;

    // The component on "QorClassFileSaver" under the interface initialiser's object, made on first use.
    static QorClassFileSaver* instance();

    // Open the browser to save the scene state as a class file, or to load one.
    static void RequestToSaveToFile();
    static void RequestToLoadFile();

    // Writes "<path>/<name>.xml" and, when prev is given, "<path>/<name>_prev.png" (without it,
    // an old preview is removed). The name is the typed one made a class-file name (refused when
    // empty); path must be an existing folder inside the class file folder. The two files change
    // together: both are written whole to temporaries, then renamed into place, the preview
    // first; a failure puts back the old pair. False (logged as an error) on failure. A short
    // message tells the user whether the file was saved and, if not, whether the one saved before
    // under that name is kept.
    static bool SaveToPath(const std::string& path, const std::string& name, const std::string& className,
                           const std::string& observations, const std::shared_ptr<eng::Texture2D>& prev);
    // Restores the class file at path: refused, store unchanged, when it does not parse or its
    // scene is not in the book's build list.
    static bool LoadAFile(const std::string& path, std::string* error = nullptr);
    // The file's whole text (byte-order mark dropped); when that does not parse as a store, its
    // non-empty lines joined without a separator. None for a missing, oversized or unreadable
    // file, with the reason in why.
    static std::optional<std::string> ReadFileContent(const std::string& path, std::string* why = nullptr);
    // ReadFileContent, or empty (the reason logged) when the file does not read.
    static std::string GetFileContent(const std::string& path);

    // The preview size for a screen: 512 wide, the whole part of 512 × height ÷ width high.
    static std::pair<int, int> PreviewSize(int screenWidth, int screenHeight);

    void Initialize() {}

private:
    // How a save ended (in the order of the messages that tell it).
    enum class SaveOutcome { Saved, NotSaved, OldKept, OldKeptWithoutPreview };
    static SaveOutcome WriteClassFile(const std::string& path, const std::string& name, const std::string& className,
                                      const std::string& observations, const std::shared_ptr<eng::Texture2D>& prev);
};

}  // namespace tomo
