/*
 * Polls the shortcuts on every Update and opens a browser with callbacks that do no more than log
 * the choice or the cancel.
 */
#include "annotation/files/FileBrowserUser.h"

#include "annotation/files/FileBrowser.h"
#include "camera/core/DeveloperKeys.h"
#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/scene3d/looks/Texture.h"

namespace tomo {

TOMO_REGISTER(FileBrowserUser, eng::Behaviour)

namespace {
void Chose(const char* what, const std::string& path) {
    eng::Log::Info(what);
    eng::Log::Info(path);
}
void Opened(const std::string& path) { Chose("User chose to open the following file:", path); }
void Saved(const std::string& path) { Chose("User chose to save at the following place:", path); }
void Canceled() { eng::Log::Info("User canceled browsing"); }
}  // namespace

void FileBrowserUser::Update() {
    // Developer keys only: never while a field has the keyboard (a typed capital would open a browser).
    if (!DeveloperKeys::Active() || !eng::Input::GetKey("left shift")) return;
    // The three tests are independent, so two of these keys going down in the same frame make two
    // calls.
    if (eng::Input::GetKeyDown("o")) FileBrowser::ShowLoadBrowser(Opened, Canceled);
    if (eng::Input::GetKeyDown("s")) FileBrowser::ShowSaveBrowser(Saved, Canceled, true, "");
    if (eng::Input::GetKeyDown("p"))
        FileBrowser::ShowSaveQorClassBrowser(
            [](const std::string& path, const std::string&, const std::string&, const std::string&,
               const std::shared_ptr<eng::Texture2D>&) {
                // A lambda is needed because this callback receives the class texts and the
                // picture besides the path and must return a bool. It logs the path, ignores the
                // rest and writes no file itself.
                Saved(path);
                return true;
            },
            Canceled);
}

}  // namespace tomo
