#pragma once
// Developer aid: logs a message, its conversion In to Out and that result converted back, every
// frame. It acts only in development builds.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "panels/richtext/RichTextOrganizer.h"

namespace tomo {

class RichTextOrganizerTest : public eng::Behaviour {
    TOMO_COMPONENT(RichTextOrganizerTest)

    std::string mensagem;
    std::vector<RichTextOrganizer::TagHolder> tags;

protected:
    void Start() override;
    void Update() override;

private:
    std::optional<RichTextOrganizer> org_;
};

}  // namespace tomo
