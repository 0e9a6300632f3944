#pragma once
// The notes editor of the side panel: its save and edit buttons, and a nudge of the note's layout
// whenever the editor is shown so that the layout is rebuilt.
#include "engine/core/Engine.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

class NotesEditorGOHandler : public eng::Behaviour {
    TOMO_COMPONENT(NotesEditorGOHandler)

    eng::Ref<eng::RectTransform> layoutForNoteText;

    // Saves the notes input as the selected step's note.
    void SaveBtnClicked();
    // Marks the selected step's note as being edited.
    void EditButtonClicked();

protected:
    void OnEnable() override;

private:
    eng::Routine ResetLayoutNextFrame();
};

}  // namespace tomo
