/*
 * Lets other code start annotation actions without depending on the code that carries them out:
 * calls go through a table of function pointers, tested before use, while the editing flag lives
 * in an engine subsystem.
 */
#include "shell/AnnotationState.h"

#include "engine/core/Engine.h"

namespace tomo::annotation_state {

namespace {

struct Flags {
    bool editing = false;
};

// Code, not state: set once by a static registration, the same for every engine.
Actions& Registered() {
    // Built on first use, so a static initialiser elsewhere can call Register whatever the order
    // of initialisation.
    static Actions actions;
    return actions;
}

}  // namespace

bool& editing() { return eng::Subsystem<Flags>().editing; }

void Register(const Actions& actions) { Registered() = actions; }

void EndEdit() {
    if (Registered().endEdit)
        Registered().endEdit();
    else
        editing() = false;
}

void ShowStep(const std::string& stepId) {
    if (Registered().showStep) Registered().showStep(stepId);
}

void SaveToFile() {
    if (Registered().saveToFile) Registered().saveToFile();
}

void LoadFromFile() {
    if (Registered().loadFromFile) Registered().loadFromFile();
}

std::vector<eng::Rect> ShownNoteAreas() {
    return Registered().shownNoteAreas ? Registered().shownNoteAreas() : std::vector<eng::Rect>{};
}

}  // namespace tomo::annotation_state
