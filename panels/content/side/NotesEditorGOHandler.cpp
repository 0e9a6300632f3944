/*
 * Hands both buttons to the step content manager and, on enable, moves the note layout's lower
 * offset to (1, 1) for a frame.
 */
#include "panels/content/side/NotesEditorGOHandler.h"

#include "engine/core/types/TypeBuilder.h"
#include "panels/content/side/SideHtmlContentManager.h"

namespace tomo {

TOMO_REGISTER(NotesEditorGOHandler, eng::Behaviour, fields(layoutForNoteText), methods(SaveBtnClicked, EditButtonClicked))

void NotesEditorGOHandler::SaveBtnClicked() { SideHtmlContentManager::UpdateStepNotes(""); }

void NotesEditorGOHandler::EditButtonClicked() { SideHtmlContentManager::EditingNotes(); }

void NotesEditorGOHandler::OnEnable() {
    if (auto* layout = layoutForNoteText.get()) {
        layout->SetOffsetMin({1, 1});
        StartRoutine(ResetLayoutNextFrame());
    }
}

eng::Routine NotesEditorGOHandler::ResetLayoutNextFrame() {
    // The wait puts the two offsets in different frames; the reference is fetched again because
    // its object may be gone by then.
    co_await eng::NextFrame();
    if (auto* layout = layoutForNoteText.get()) layout->SetOffsetMin({0, 0});
}

}  // namespace tomo
