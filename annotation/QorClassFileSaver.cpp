/*
 * Moves the scene-state store between memory and class files on disk. Saving turns the typed name
 * into a file name, opens the folder, records the active scene as XML and replaces state and
 * preview together, then tells the user how it ended. Loading reads the text, parses it once as a
 * test, checks that its scene can be opened and only then hands it to the store, so a refused file
 * leaves the store as it was. The file work is static and keeps no state between calls.
 */
#include "annotation/QorClassFileSaver.h"

#include "annotation/PersistenceManager.h"
#include "annotation/files/FileBrowser.h"
#include "annotation/files/FileBrowserUtilitary.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Folder.h"
#include "engine/io/FolderReplace.h"
#include "engine/scene3d/looks/Texture.h"
#include "services/AnalyticsManager.h"
#include "shell/interface/InterfaceHooks.h"
#include "shell/language/LanguageManager.h"
#include "shell/messages/UIMessager.h"

namespace tomo {

TOMO_REGISTER(QorClassFileSaver, eng::Behaviour, methods(Initialize))

namespace {

std::string Utf8Text(const std::vector<uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    // Searching backwards from position 0 tests the start of the text alone, so the same three
    // bytes further in are kept.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

std::string JoinedLines(const std::string& text) {
    std::string out;
    size_t start = 0;
    // The bound includes size() so that a last line without a line break is still taken: for
    // "a\r\nb" (size 4) start goes 0, 3, 5 and the result is "ab". After a final line break the
    // last round adds an empty line, which changes nothing.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out += line;
        start = end + 1;
    }
    return out;
}

}  // namespace

QorClassFileSaver* QorClassFileSaver::instance() {
    LessonInterface* init = interface_hooks::Instance();
    return eng::FindOrCreate<QorClassFileSaver>({"QorClassFileSaver", true, true, init ? init->InterfaceObject() : nullptr});
}

void QorClassFileSaver::RequestToSaveToFile() {
    instance();
    FileBrowser::ShowSaveQorClassBrowser(&QorClassFileSaver::SaveToPath, nullptr);
}

void QorClassFileSaver::RequestToLoadFile() {
    instance();
    FileBrowser::ShowLoadBrowser([](const std::string& path) { LoadAFile(path); }, nullptr);
}

std::pair<int, int> QorClassFileSaver::PreviewSize(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {previewWidth, 0};
    // Widened before multiplying so that a large height cannot overflow an int. A 1920 x 1080
    // screen gives 1080 * 512 / 1920 = 288; a very narrow, tall one is capped at 8192, and a
    // screen without size gets height 0.
    const long long h = static_cast<long long>(screenHeight) * previewWidth / screenWidth;
    return {previewWidth, static_cast<int>(std::min<long long>(h, 8192))};
}

namespace {
// A write failure as the user reads it: a folder that is not there, or the system's reason.
std::string WriteFailure(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory ? "no such folder" : error.message();
}

// What the one who saved is told, by how the save ended.
constexpr const char* kSaveMessages[] = {
    "CLASS_FILE_SAVED",
    "CLASS_FILE_NOT_SAVED",
    "CLASS_FILE_NOT_SAVED_OLD_KEPT",
    "CLASS_FILE_NOT_SAVED_OLD_KEPT_NO_PREVIEW",
};

// A view, not a copy: the string must stay alive and unchanged while the bytes are in use.
std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
}  // namespace

bool QorClassFileSaver::SaveToPath(const std::string& path, const std::string& name, const std::string& className,
                                   const std::string& observations, const std::shared_ptr<eng::Texture2D>& prev) {
    // The outcome's number is the index into kSaveMessages, so the enum and that table must keep
    // the same order: OldKept is 2 and picks the third message.
    const SaveOutcome outcome = WriteClassFile(path, name, className, observations, prev);
    const bool saved = outcome == SaveOutcome::Saved;
    // The one who saved sees what is on disk now: the browser has closed when it worked.
    const std::string said =
        LanguageManager::GetMessage("FileBrowser", kSaveMessages[static_cast<int>(outcome)], "Translation");
    // Worked out again from the typed name, so the message shows the name the file really got.
    const auto shown = FileBrowserUtilitary::ClassFileName(name);
    UIMessager::ShowAlert(saved && shown ? said + " " + *shown : said, false);
    if (saved) AnalyticsManager::OnUseTool(ToolType::SaveScene);
    return saved;
}

QorClassFileSaver::SaveOutcome QorClassFileSaver::WriteClassFile(const std::string& path, const std::string& name,
                                                                 const std::string& className,
                                                                 const std::string& observations,
                                                                 const std::shared_ptr<eng::Texture2D>& prev) {
    const auto stem = FileBrowserUtilitary::ClassFileName(name);
    if (!stem) {
        eng::Log::Error("Class file not saved: the name \"" + name + "\" cannot be a file name");
        return SaveOutcome::NotSaved;
    }
    // The folder is the user's choice: a missing one is an error, never made here. Both files are
    // written in the folder as it was opened, whatever another program does to its path meanwhile.
    std::error_code error;
    const eng::Folder folder = FileBrowserUtilitary::OpenFolder(path, error);
    // This error gets its own message; other failures to open the folder are caught by the IsOpen
    // check below.
    if (error == std::errc::invalid_argument) {
        eng::Log::Error("Class file not saved: \"" + path + "\" is outside the class file folder");
        return SaveOutcome::NotSaved;
    }
    const std::string xml = *stem + std::string(FileBrowserUtilitary::classFileSuffix);
    const std::string png = *stem + std::string(FileBrowserUtilitary::previewSuffix);
    if (!folder.IsOpen()) {
        eng::Log::Error("Class file not saved to " + path + "/" + xml + ": " + WriteFailure(error));
        return SaveOutcome::NotSaved;
    }
    // Must be asked before the replacement, since afterwards a new file could be taken for an old
    // one. It decides whether a failure is told as "old kept".
    const bool hadOld = folder.KindOf(xml) == eng::Folder::Kind::File;
    const std::vector<uint8_t> picture = prev ? prev->EncodeToPNG() : std::vector<uint8_t>{};
    // Recording waits until the name and folder are accepted, so those refusals do not touch the
    // store. The text and the picture stay in locals because the pair below only points at their
    // bytes.
    const std::string state = PersistenceManager::Serialize(className, observations);
    // The two change together. The preview goes first: until the state's rename completes the
    // change, the old preview can be put back. Without a new preview an old one is removed, since
    // it would show another scene.
    const eng::Replacement pair[] = {
        {png, prev ? std::optional(std::span<const uint8_t>(picture)) : std::nullopt},
        {xml, BytesOf(state)},
    };
    const eng::ReplaceResult result = eng::ReplaceTogether(folder, pair);
    if (result.replaced) return SaveOutcome::Saved;
    eng::Log::Error("Class file not saved to " + path + "/" + result.failedName + ": " + WriteFailure(result.error) +
                    (hadOld ? "; the one saved before is kept" : ""));
    for (const auto& lost : result.unrestored)
        eng::Log::Error("The old " + path + "/" + lost.name + " could not be put back" +
                        (lost.oldKeptAs.empty() ? "" : "; it is in " + path + "/" + lost.oldKeptAs));
    // With no earlier state file there is nothing to report as kept, even if an old preview was
    // there. Otherwise the state, renamed last, is still the old one, and something not put back
    // means its preview.
    if (!hadOld) return SaveOutcome::NotSaved;
    return result.unrestored.empty() ? SaveOutcome::OldKept : SaveOutcome::OldKeptWithoutPreview;
}

std::optional<std::string> QorClassFileSaver::ReadFileContent(const std::string& path, std::string* why) {
    std::error_code error;
    const auto place = FileBrowserUtilitary::Place(path, error);
    // Holds the reason for a path that gives no place; when there is one, Read gets the same
    // string to say why it failed.
    std::string reason = FileBrowserUtilitary::Reason(error);
    auto bytes = place ? place->folder.Read(place->name, maxFileBytes, &reason) : std::nullopt;
    if (!bytes) {
        if (why) *why = reason;
        return std::nullopt;
    }
    std::string text = Utf8Text(*bytes);
    // The text is tried as it stands first, because joining would also remove line breaks that
    // belong to stored values. The joined text is returned without being parsed, so a caller must
    // still expect it not to read.
    if (PersistenceManager::GetData(text)) return text;
    return JoinedLines(text);
}

std::string QorClassFileSaver::GetFileContent(const std::string& path) {
    std::string why;
    auto text = ReadFileContent(path, &why);
    if (!text) eng::Log::Info("Class file not read (" + why + "): " + path);
    // An empty file gives the same empty result as one that could not be read; only the log tells
    // them apart.
    return text.value_or("");
}

bool QorClassFileSaver::LoadAFile(const std::string& path, std::string* error) {
    // Each refusal goes through here, so it is logged, copied to the caller when asked for, and
    // returned as false.
    auto fail = [&](const std::string& why) {
        eng::Log::Error("Class file not loaded: " + why);
        if (error) *error = why;
        return false;
    };
    std::string why;
    const auto read = ReadFileContent(path, &why);
    if (!read) return fail("it could not be read (" + why + "): " + path);
    const std::string& text = *read;
    std::string parseError;
    // Parsed here only to look at the scene before anything changes; Restore gets the text and not
    // this result.
    auto data = PersistenceManager::GetData(text, &parseError);
    if (!data) return fail(parseError.empty() ? "it does not read as a class file" : parseError);
    // A store that names no scene, or an empty one, passes without this check. A negative index
    // means the scene is not in the build list.
    if (data->currentScene && !data->currentScene->empty() &&
        eng::SceneManager::GetBuildIndexByName(*data->currentScene) < 0)
        return fail("its scene \"" + *data->currentScene + "\" is not in this book");
    if (!PersistenceManager::Restore(text, &parseError, path)) return fail(parseError);
    AnalyticsManager::OnUseTool(ToolType::LoadScene);
    return true;
}

}  // namespace tomo
