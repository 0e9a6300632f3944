/*
 * Logs the message, its converted form and the result of converting back, so that a lossy round
 * trip shows up in the log.
 */
#include "panels/richtext/RichTextOrganizerTest.h"

#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(RichTextOrganizerTest, eng::Behaviour, fields(mensagem, tags))

void RichTextOrganizerTest::Start() {
    if (!eng::Application::isDevelopmentBuild()) {
        SetEnabled(false);
        return;
    }
    // Outside development builds this stays empty, and Update returns at once.
    org_.emplace(tags);
}

void RichTextOrganizerTest::Update() {
    if (!org_ || !eng::Application::isDevelopmentBuild()) return;
    const std::string shown = org_->Process(mensagem, true);
    eng::Log::Info(mensagem);
    eng::Log::Info(shown);
    eng::Log::Info(org_->Process(shown, false));
}

}  // namespace tomo
