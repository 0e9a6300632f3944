/*
 * Holds the service settings of the current book in one shared slot that is filled on first use.
 * Current reads the book once and then returns the same object, while Reload reads it again into
 * that object. Services call Require before they start, to learn whether a needed value is set.
 */
#include "services/crypto/ServiceSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Book.h"

namespace tomo {

namespace {

struct Slot {
    bool loaded = false;
    ServiceSettings settings;
};

void ReadFromBook(ServiceSettings& s) {
    // Starting from defaults keeps values of an earlier book from surviving when the new one lacks
    // a key or there is no book.
    s = ServiceSettings{};
    const eng::Book* book = eng::CurrentBook();
    if (!book) return;
    struct Key {
        const char* name;
        std::string ServiceSettings::*field;
    };
    static const Key keys[] = {{"passPhrase", &ServiceSettings::passPhrase},
                               {"serverAddress", &ServiceSettings::serverAddress},
                               {"microsoftClientId", &ServiceSettings::microsoftClientId},
                               {"googleClientId", &ServiceSettings::googleClientId},
                               {"googleClientSecret", &ServiceSettings::googleClientSecret},
                               {"analyticsServer", &ServiceSettings::analyticsServer},
                               {"microsoftAuthorizeUrl", &ServiceSettings::microsoftAuthorizeUrl},
                               {"googleAuthUrl", &ServiceSettings::googleAuthUrl},
                               {"googleTokenUrl", &ServiceSettings::googleTokenUrl},
                               {"googleUserInfoUrl", &ServiceSettings::googleUserInfoUrl},
                               {"extraCaFile", &ServiceSettings::extraCaFile}};
    for (const Key& k : keys) s.*k.field = book->Setting(k.name, s.*k.field);
    // Only the exact text "true" turns this on; "True" or "1" leaves it off.
    s.analyticsDebugMode = book->Setting("analyticsDebugMode", "false") == "true";
}

}  // namespace

ServiceSettings& ServiceSettings::Current() {
    Slot& slot = eng::Subsystem<Slot>();
    if (!slot.loaded) {
        ReadFromBook(slot.settings);
        // Set even when there was no book, so the defaults then stay until Reload is called.
        slot.loaded = true;
    }
    return slot.settings;
}

void ServiceSettings::Reload() {
    Slot& slot = eng::Subsystem<Slot>();
    ReadFromBook(slot.settings);
    slot.loaded = true;
}

bool ServiceSettings::Require(const char* service, const char* key, const std::string& value) {
    if (!value.empty()) return true;
    // insert reports whether the entry is new, so each pair of service and key warns once, while
    // the result is false every time.
    if (reportedMissing.insert(std::string(service) + "/" + key).second)
        eng::Log::Warning(std::string(service) + " is off: the book sets no \"" + key + "\"");
    return false;
}

}  // namespace tomo
