#pragma once
// Switches an input field between its editing form and its display form of the text, through a
// tag converter whose vocabularies the scene sets (for example "[b]" while editing, "<b>" shown).
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/controls/InputField.h"
#include "panels/richtext/RichTextOrganizer.h"

namespace tomo {

class InputConverter : public eng::Behaviour {
    TOMO_COMPONENT(InputConverter)

    // The field converted; this object's when empty.
    eng::Ref<eng::InputField> targetInput;
    std::vector<RichTextOrganizer::TagHolder> tags;

    void SetShow() { SetState(true); }
    void SetEdit() { SetState(false); }
    // true: edit form to display form; false: back.
    void SetState(bool state);
    void UnSetState(bool state) { SetState(!state); }

protected:
    void Start() override;

private:
    std::optional<RichTextOrganizer> organizer_;
};

}  // namespace tomo
