#pragma once
// The update notice of the start scene's window: tells the user a new version exists, opens the
// download page ("https://" + path) or ignores that version for good ("IgnoredUpdate").
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"

namespace tomo {

class UpdateNotice : public eng::Behaviour {
    TOMO_COMPONENT(UpdateNotice)

    static constexpr const char* ignoredKey = "IgnoredUpdate";

    eng::Ref<eng::SceneObject> noticeWindow;        // its parent is the whole window
    eng::Ref<eng::SceneObject> updateMessagePanel;
    std::vector<eng::Ref<eng::SceneObject>> otherPanels;
    std::string updateAddress;
    std::string updateVersion;

    // Shows the notice, or closes it at once when this version is ignored.
    void ShowUpdateMessage(const std::string& path, const std::string& version);
    void UserRequestedUpdateRedirect();
    void UserIgnoredCurrentUpdate();
    // Removes the whole window and the notice's own object.
    void DoneShowingUpdateMessage();
};

}  // namespace tomo
