/*
 * Stores the user's registration data in an enciphered file and uploads it to the configured
 * server. UserSubmitedInformation writes the file and, for data not yet sent, starts
 * SendInformationOver on a new object; TryToSendInfoOver starts the same routine for a file that
 * already exists. The routine takes its data from the file, not from its caller, so the write must
 * come first. Uploads wait for one shared slot, and after an accepted reply MarkSent rewrites the
 * file with the sent flag. Without a pass phrase nothing is read or written.
 */
#include "services/UserInfoHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/net/Http.h"
#include "engine/net/UrlParts.h"
#include "services/crypto/SecurityHelper.h"
#include "services/crypto/ServerEscape.h"
#include "services/crypto/ServiceSettings.h"

namespace tomo {

TOMO_REGISTER(UserInfoHandler, eng::Behaviour, fields(forceSend, timeoutSeconds, outcome))

namespace {

// The upload that runs now; later ones wait for it.
struct UploadSlot {
    eng::Ref<UserInfoHandler> active;
};

// Frees the slot however the routine ends (done, or destroyed with its object).
struct ActiveUpload {
    explicit ActiveUpload(UserInfoHandler* h) { eng::Subsystem<UploadSlot>().active = h; }
    ~ActiveUpload() {
        // The routine may be destroyed while the engine itself is going away, when there is no
        // subsystem left to reach.
        if (eng::Engine::Current()) eng::Subsystem<UploadSlot>().active.reset();
    }
};

const std::string* PassPhrase(const char* service) {
    ServiceSettings& s = ServiceSettings::Current();
    return s.Require(service, "passPhrase", s.passPhrase) ? &s.passPhrase : nullptr;
}

// Matched by index to UserInfo::values, so the order must be the one in which
// UserSubmitedInformation fills them. A new value needs its parameter at the same place here, or
// UploadUrl reads past the end.
const char* const kParameters[] = {"userName=", "userEmail=", "userPhone=", "userNasc=", "userCountry=",
                                   "userEstate=", "userMun=", "userOcc=", "tag="};

}  // namespace

std::filesystem::path UserInfoHandler::filePath() { return eng::Paths::persistentDataPath() / fileName; }

std::string UserInfoHandler::serviceURL() {
    ServiceSettings& s = ServiceSettings::Current();
    if (!s.Require("User information upload", "serverAddress", s.serverAddress)) return {};
    std::string why;
    if (!eng::UsableAddress(s.serverAddress, &why)) {
        // insert reports true only for a new entry, so the warning appears once however often the
        // address is asked for.
        if (s.reportedMissing.insert("serverAddress/usable").second)
            eng::Log::Warning("User information upload is off: \"serverAddress\" " + why);
        return {};
    }
    // Trailing slashes are dropped so that exactly one stands before the path added below.
    std::string base = s.serverAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/qorauthenticator?";
}

std::string UserInfoHandler::UploadUrl(const UserInfo& info) {
    // Neither the pass phrase nor the address is checked here. SendInformationOver calls this only
    // after the file was read, which needs the pass phrase, and after serviceURL gave an address.
    const std::string& key = ServiceSettings::Current().passPhrase;
    std::string url = serviceURL() + "action=userInfoSubmit&";
    for (size_t i = 0; i < info.values.size(); ++i) {
        if (i) url += "&";
        // Escaping comes after encryption, so that it covers the text that really stands in the
        // query.
        url += kParameters[i] + ServerEscape(SecurityHelper::Encrypt(info.values[i], key));
    }
    return url;
}

std::optional<std::vector<std::string>> UserInfoHandler::GetUserInfoFromFile() {
    const std::string* key = PassPhrase("User information");
    if (!key) return std::nullopt;
    std::string why;
    auto bytes = eng::Files::ReadRegularFileNoFollow(filePath(), userinfofile::kMaxBytes, &why);
    if (!bytes) {
        // A missing file is the normal state before the first submit and is not worth a warning.
        if (why != "missing") eng::Log::Warning("The user information file is not read: " + why);
        return std::nullopt;
    }
    return userinfofile::Parse(std::string(bytes->begin(), bytes->end()), *key);
}

bool UserInfoHandler::Write(const UserInfo& info) {
    const std::string* key = PassPhrase("User information");
    if (!key) return false;
    std::error_code ec;
    if (eng::Files::WriteText(filePath(), userinfofile::Compose(info, *key), ec)) return true;
    eng::Log::Error("Could not write the user information file: " + ec.message());
    return false;
}

UserInfoHandler* UserInfoHandler::TryToSendInfoOver(bool forceSend) {
    if (!eng::Files::IsRegularFileNoFollow(filePath())) return nullptr;
    eng::SceneObject* o = eng::SceneObject::CreateManager(objectName);
    if (!o) return nullptr;
    auto* handler = o->AddComponent<UserInfoHandler>();
    // Kept on the component for inspection; the routine works from its own argument.
    handler->forceSend = forceSend;
    handler->StartRoutine(handler->SendInformationOver(forceSend));
    return handler;
}

bool UserInfoHandler::UserSubmitedInformation(const std::string& name, const std::string& email,
                                              const std::string& fone, const std::string& nasc,
                                              const std::string& country, const std::string& state,
                                              const std::string& muni, const std::string& occ, const std::string& tag,
                                              bool sent) {
    UserInfo info;
    info.values = {name, email, fone, nasc, country, state, muni, occ, tag};
    info.sent = sent;
    // The routine reads the data back from the file, so no upload is started when the write fails.
    if (!Write(info)) return false;
    if (!sent)
        if (eng::SceneObject* o = eng::SceneObject::CreateManager(objectName)) {
            auto* handler = o->AddComponent<UserInfoHandler>();
            handler->StartRoutine(handler->SendInformationOver(false));
        }
    // True means that the data is stored; the upload has not run yet and may still fail.
    return true;
}

void UserInfoHandler::MarkSent(const UserInfo& sentInfo) {
    std::optional<std::vector<std::string>> now;
    try {
        // If the file no longer deciphers, now stays empty and the file is left as it is.
        now = GetUserInfoFromFile();
    } catch (const CipherError&) {
    }
    // A submit while the request ran replaced the data: that one still has to go.
    if (!now || UserInfo::FromLines(*now).values != sentInfo.values) return;
    // The comparison above covers the values but not the flag, so a forced upload of data already
    // marked simply writes the mark again.
    UserInfo marked = sentInfo;
    marked.sent = true;
    Write(marked);
}

eng::Routine UserInfoHandler::SendInformationOver(bool force) {
    // The wait gives the caller of TryToSendInfoOver time to change timeoutSeconds on the returned
    // component before the request is built.
    co_await eng::NextFrame();
    while (eng::Subsystem<UploadSlot>().active) co_await eng::NextFrame();
    // There is no wait between finding the slot empty and taking it, so two waiting uploads cannot
    // both go on.
    ActiveUpload slot(this);
    outcome = "nothing";
    std::optional<std::vector<std::string>> lines;
    try {
        lines = GetUserInfoFromFile();
    } catch (const CipherError& e) {
        eng::Log::Warning(std::string("The user information file does not read: ") + e.what());
    }
    const UserInfo info = lines ? UserInfo::FromLines(*lines) : UserInfo{};
    // The address stays empty when there is no readable file, when the data is already sent and
    // not forced, or when no usable server is set. The outcome is then still "nothing".
    const std::string base = lines && (force || !info.sent) ? serviceURL() : std::string();
    if (!base.empty()) {
        eng::HttpOptions request;
        request.url = UploadUrl(info);
        request.timeoutSeconds = timeoutSeconds;
        request.extraCaFile = ServiceSettings::Current().extraCaFile;
        eng::HttpRequest r = eng::Http::Send(std::move(request));
        co_await r;
        const eng::HttpResponse& reply = r.response();
        // Status 200 alone is not enough: the trimmed body must be "OK". A 200 with other text
        // counts as "refused", a network error as "failed".
        const bool accepted = reply.ok() && reply.status == 200 && TrimReply(reply.body) == "OK";
        outcome = accepted ? "sent" : reply.networkError ? "failed" : "refused";
        eng::Log::Info("User information upload: " + outcome);
        // The request may have taken many frames, so MarkSent gets the copy that was sent and
        // compares it with the file as it is now.
        if (accepted) MarkSent(info);
    }
    // Reached with or without a request, because the object was made for this one upload. The
    // outcome goes with it, so it must be read before then.
    eng::Destroy(gameObject());
}

}  // namespace tomo
