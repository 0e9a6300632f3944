/*
 * Shows or suppresses the notice of a new version and carries out the user's answer.
 * ShowUpdateMessage comes first, because it stores the address and version that the two button
 * methods use later. Ignoring a version saves it in the preferences, where the next
 * ShowUpdateMessage looks for it.
 */
#include "services/qr/UpdateNotice.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Prefs.h"
#include "engine/net/Browser.h"

namespace tomo {

TOMO_REGISTER(UpdateNotice, eng::Behaviour,
              fields(noticeWindow, updateMessagePanel, otherPanels, updateAddress, updateVersion),
              methods(UserRequestedUpdateRedirect, UserIgnoredCurrentUpdate, DoneShowingUpdateMessage))

void UpdateNotice::ShowUpdateMessage(const std::string& path, const std::string& version) {
    // The comparison is for equal text, so ignoring "2.1" does not hide "2.2". Only the latest
    // ignored version is remembered, as one key holds it.
    if (eng::Prefs::HasKey(ignoredKey) && eng::Prefs::GetString(ignoredKey) == version) {
        eng::Log::Info("Has ignore for this update");
        DoneShowingUpdateMessage();
        return;
    }
    if (eng::SceneObject* w = noticeWindow.get()) w->SetActive(true);
    for (const auto& panel : otherPanels)
        if (eng::SceneObject* p = panel.get()) p->SetActive(false);
    if (eng::SceneObject* m = updateMessagePanel.get()) m->SetActive(true);
    // The path must come without a scheme, because one is put before it here.
    updateAddress = "https://" + path;
    updateVersion = version;
}

void UpdateNotice::UserRequestedUpdateRedirect() {
    if (!updateAddress.empty()) eng::Browser::Open(updateAddress);
}

void UpdateNotice::UserIgnoredCurrentUpdate() {
    eng::Prefs::SetString(ignoredKey, updateVersion);
    eng::Prefs::Save();
    DoneShowingUpdateMessage();
}

void UpdateNotice::DoneShowingUpdateMessage() {
    // If the window or its parent is missing, only the notice's own object is removed.
    if (eng::SceneObject* w = noticeWindow.get())
        if (eng::SceneObject* whole = w->parent()) eng::Destroy(whole);
    eng::Destroy(gameObject());
}

}  // namespace tomo
