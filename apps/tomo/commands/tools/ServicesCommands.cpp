// Script commands of the online services:
//   analytics               the scene and open step, the last records and the bridge
//   userinfo                the user-information file: which fields hold something and "SENT"
//                           (never the values)
//   qr RESOURCE             the text of the QR code in an image resource
//   update PATH VERSION     the start scene's update notice shown for a version (one made from
//                           "Scene/UpdateNotice" when the scene has none)
#include <ostream>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/looks/Texture.h"
#include "services/AnalyticsManager.h"
#include "services/QorGoogleAnalyticsHandler.h"
#include "services/UserInfoHandler.h"
#include "services/crypto/TextCipher.h"
#include "services/qr/QRCodeFromCamera.h"
#include "services/qr/UpdateNotice.h"
#include "shell/interface/CanvasManager.h"
#include "shell/scenes/QorResources.h"

namespace tomo::app {
namespace {

const char* OnOff(bool on) { return on ? "on" : "off"; }

// Reports the manager and the bridge independently: without a manager the bridge part is still
// printed. HasInstance is asked before instance(), so the bridge is fetched only when there is
// one.
bool Analytics(const Args&, ScriptContext& ctx) {
    AnalyticsManager* m = AnalyticsManager::existing();
    if (!m) {
        ctx.out << "analytics: no manager\n";
    } else {
        const std::string timer = eng::FixedText(m->stepUseTimer, 2);
        // An empty step is printed as "-", which keeps the `step=` field from looking cut off in
        // the output.
        ctx.out << "analytics: scene=" << m->currentScene << " (" << m->currentSceneName << ") step="
                << (m->stepInUse.empty() ? "-" : m->stepInUse) << " open=" << timer << "s by "
                << EnumValueName(m->currSelectionType) << " closed=" << m->closedSteps << " tools=" << m->toolUses
                << "\n";
        // The last records are printed only once their counters are above zero, so a record that
        // was never filled does not appear as a real one.
        if (m->closedSteps)
            ctx.out << "  last step: " << m->lastAction.path << " useTime=" << m->lastAction.useTime << " "
                    << m->lastAction.navigationTrail << " " << m->lastAction.application << "\n";
        if (m->toolUses) ctx.out << "  last tool: " << m->lastTool.path << " " << m->lastTool.tool << "\n";
    }
    if (!QorGoogleAnalyticsHandler::HasInstance()) {
        ctx.out << "  bridge: none\n";
        return true;
    }
    auto* bridge = QorGoogleAnalyticsHandler::instance();
    ctx.out << "  bridge: debugMode=" << OnOff(QorGoogleAnalyticsHandler::debugMode())
            << " setup=" << (bridge->foundSetup ? "found" : "none") << " logged=" << bridge->logged.size() << "\n";
    return true;
}

// An unreadable file and an absent one are results to print, not failed commands, so both return
// true. Only a file that was read and deciphered reaches the field listing.
bool UserInfo(const Args&, ScriptContext& ctx) {
    std::optional<std::vector<std::string>> lines;
    try {
        lines = UserInfoHandler::GetUserInfoFromFile();
    } catch (const CipherError&) {
        ctx.out << "userinfo: unreadable file\n";
        return true;
    }
    if (!lines) {
        ctx.out << "userinfo: no file\n";
        return true;
    }
    tomo::UserInfo info = tomo::UserInfo::FromLines(*lines);
    ctx.out << "userinfo:";
    // The index pairs each value with the prefix at the same position, so both lists must keep the
    // same order. The prefix loses its last character before printing: one such as "Name:" would
    // give `Name=set` or `Name=empty`. A value is only tested for being empty, which is what keeps
    // it out of the output.
    for (size_t i = 0; i < info.values.size(); ++i) {
        std::string field = tomo::UserInfo::prefixes[i];
        field.pop_back();
        ctx.out << " " << field << (info.values[i].empty() ? "=empty" : "=set");
    }
    ctx.out << (info.sent ? " SENT" : " unsent") << "\n";
    return true;
}

// A missing resource fails the command, while a picture that cannot be decoded is an ordinary
// outcome: the exception's text is printed after "qr: none" and the command succeeds.
bool Qr(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    auto tex = QorResources::Load<eng::Texture2D>(a[0]);
    // The comma expression calls Fail first and then returns false.
    if (!tex) return ctx.Fail("no image resource " + a[0]), false;
    try {
        ctx.out << "qr: " << QRCodeFromCamera::DecodeQRFromTexture(*tex) << "\n";
    } catch (const std::exception& e) {
        ctx.out << "qr: none (" << e.what() << ")\n";
    }
    return true;
}

// Looks for a notice in the scene before making one. One made here is placed under the overlay
// canvas and is not removed afterwards. The result is null when the template does not load, the
// copy fails or the copy's root has no UpdateNotice.
UpdateNotice* Notice() {
    if (auto* n = eng::SceneObject::FindObjectOfType<UpdateNotice>(true)) return n;
    auto tmpl = QorResources::LoadTemplate("Scene/UpdateNotice");
    if (!tmpl) return nullptr;
    eng::SceneObject* o = eng::Instantiate(*tmpl, CanvasManager::GetOverlayCanvasGO(), false);
    return o ? o->GetComponent<UpdateNotice>() : nullptr;
}

bool Update(const Args& a, ScriptContext& ctx) {
    if (a.size() != 2) return false;
    UpdateNotice* n = Notice();
    if (!n) return ctx.Fail("no update notice"), false;
    // ShowUpdateMessage may close the notice by destroying it, so the reference is tested before n
    // is read again. A destroyed notice, a missing window and an inactive window are all reported
    // as closed.
    eng::Ref<UpdateNotice> ref(n);
    n->ShowUpdateMessage(a[0], a[1]);
    if (!ref || !n->noticeWindow || !n->noticeWindow->activeSelf()) {
        ctx.out << "update " << a[1] << ": closed\n";
        return true;
    }
    ctx.out << "update " << a[1] << ": shown " << n->noticeWindow->Path() << " address=" << n->updateAddress << "\n";
    return true;
}

const CommandRegistrar analytics{"analytics", "analytics (the usage analytics and its bridge)", Analytics};
const CommandRegistrar userinfo{"userinfo", "userinfo (the user-information file, without its values)", UserInfo};
const CommandRegistrar qr{"qr", "qr RESOURCE (the QR code of an image resource)", Qr};
const CommandRegistrar update{"update", "update PATH VERSION (the update notice for a version)", Update};

}  // namespace
}  // namespace tomo::app
