/*
 * Runs the field's text through a tag converter and writes the result back, with the flag choosing
 * the direction.
 */
#include "panels/richtext/InputConverter.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(InputConverter, eng::Behaviour, fields(targetInput, tags), methods(SetShow, SetEdit, SetState, UnSetState))

void InputConverter::Start() {
    if (!targetInput) targetInput = gameObject()->GetComponent<eng::InputField>();
    if (!targetInput) {
        eng::Log::Warning("InputConverter: no input field on " + gameObject()->name);
        eng::Destroy(this);
        return;
    }
    organizer_.emplace(tags);
}

void InputConverter::SetState(bool state) {
    if (!targetInput) return;
    // A button may call this before Start has run, so the converter is made here too; it copies
    // the tag list.
    if (!organizer_) organizer_.emplace(tags);
    targetInput->SetText(organizer_->Process(targetInput->text(), state));
}

}  // namespace tomo
